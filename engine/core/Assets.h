#pragma once
// Loaded resources by name: templates, sprites, materials, clips, animator controllers... Each kind is a
// C++ type; content loading fills the store, game code looks things up by name. A name is only ever a key:
// it never becomes a file path.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Assets {
public:
    template <class T> static void Add(const std::string& name, std::shared_ptr<const T> asset) {
        std::lock_guard lock(Mutex());
        Store()[std::type_index(typeid(T))][name] = std::move(asset);
    }
    template <class T> [[nodiscard]] static std::shared_ptr<const T> Find(std::string_view name) {
        std::lock_guard lock(Mutex());
        auto& kinds = Store();
        auto k = kinds.find(std::type_index(typeid(T)));
        if (k == kinds.end()) return nullptr;
        auto it = k->second.find(std::string(name));
        return it == k->second.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }
    // Names of one kind in sorted order; with a prefix ("Characters/") only those under it.
    template <class T> [[nodiscard]] static std::vector<std::string> Names(std::string_view prefix = {}) {
        std::lock_guard lock(Mutex());
        std::vector<std::string> out;
        auto& kinds = Store();
        auto k = kinds.find(std::type_index(typeid(T)));
        if (k == kinds.end()) return out;
        for (auto& [name, _] : k->second)
            if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
        return out;
    }
    template <class T> static void ClearKind() {
        std::lock_guard lock(Mutex());
        Store().erase(std::type_index(typeid(T)));
    }
    static void Clear() {
        std::lock_guard lock(Mutex());
        Store().clear();
    }

private:
    using Kind = std::map<std::string, std::shared_ptr<const void>, std::less<>>;
    static std::map<std::type_index, Kind>& Store() {
        static std::map<std::type_index, Kind> store;
        return store;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
};

} // namespace eng
