#pragma once
#include <string>
#include <vector>

namespace eng {

class Transform;

// A loaded scene: its name, build index and root objects in scene order. The world also keeps one
// persistent scene for objects that survive loads (build index -1).
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int BuildIndex() const { return buildIndex_; }
    [[nodiscard]] const std::vector<Transform*>& Roots() const { return roots_; }
    [[nodiscard]] bool IsPersistent() const { return buildIndex_ == kPersistentIndex; }

    static constexpr int kPersistentIndex = -1;

private:
    friend class World;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    std::vector<Transform*> roots_;
};

} // namespace eng
