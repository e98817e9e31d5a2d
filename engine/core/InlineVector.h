#pragma once
// A list that keeps its first N elements inside itself and goes to the heap only beyond them: what
// queries return, so that the usual handful of results costs no allocation. Reads like a vector (range
// for, size, operator[]) and converts to one where a std::vector is asked for.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class T, size_t N>
class InlineVector {
public:
    InlineVector() = default;

    void push_back(const T& value) { emplace_back(value); }
    template <class... A> T& emplace_back(A&&... args) {
        if (!spilled_ && size_ < N) return inline_[size_++] = T(std::forward<A>(args)...);
        if (!spilled_) Spill();
        ++size_;
        return heap_.emplace_back(std::forward<A>(args)...);
    }
    void clear() {
        size_ = 0;
        heap_.clear();
        spilled_ = false;
    }

    [[nodiscard]] size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] T* data() { return spilled_ ? heap_.data() : inline_.data(); }
    [[nodiscard]] const T* data() const { return spilled_ ? heap_.data() : inline_.data(); }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

private:
    void Spill() {
        heap_.assign(inline_.begin(), inline_.begin() + size_);
        spilled_ = true;
    }

    std::array<T, N> inline_{};
    std::vector<T> heap_;
    size_t size_ = 0;
    bool spilled_ = false;
};

} // namespace eng
