// What the texture and model caches share: resources owned by exact file
// name, loaded on first request, with failures logged and not remembered
// (the next request tries the file again). Destroyed last loaded first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/log_file.h"

template <class Resource>
class ResourceCache {
public:
    ~ResourceCache() { Clear(); }
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // Destroys everything the cache holds, last loaded first, which frees
    // its GL objects in the current context. The game keeps its resources
    // until the process ends; this is for an engine started again in the
    // same process on a new GL context, whose object names the old
    // resources would alias. Every pointer the cache handed out dangles
    // afterwards: drop them first.
    void Clear() {
        while (!items.empty()) items.pop_back();
    }

    // How many resources the cache holds.
    size_t Size() const { return items.size(); }

protected:
    // The cache's log texts in code page 1250; the name follows the last two.
    struct Texts {
        const std::string& empty;
        const std::string& failed;
        const std::string& added;
    };

    ResourceCache() = default;

    Resource* GetOrLoad(const std::string& name, const Texts& texts) {
        if (name.empty()) {
            gLogFile.Error(texts.empty);
            return nullptr;
        }
        for (auto& item : items)
            if (item->GetName() == name) return item.get();
        auto item = std::make_unique<Resource>();
        if (!item->Load(name)) {
            gLogFile.Error(texts.failed + name);
            return nullptr;
        }
        items.push_back(std::move(item));
        gLogFile.Message(texts.added + name);
        return items.back().get();
    }

private:
    std::vector<std::unique_ptr<Resource>> items;
};
