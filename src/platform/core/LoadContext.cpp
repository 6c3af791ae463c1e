/*
 * Gathers load errors with their location, finds objects by path and queues work for later. The
 * public location fields link these steps: Error reads them, Defer copies them, and RunFixups puts
 * the copies back before each call. A late error therefore names the place that queued the fixup.
 */
#include "platform/core/LoadContext.h"

#include "platform/core/GameObject.h"

namespace tb {

void LoadContext::Error(const std::string& what) {
    std::string where = file_;
    if (!objectPath.empty()) where += ": object '" + objectPath + "'";
    if (!component.empty()) where += ", component " + component;
    if (!field.empty()) where += ", field '" + field + "'";
    errors_.push_back(where + ": " + what);
}

std::string LoadContext::ErrorText() const {
    std::string text;
    for (const std::string& e : errors_) {
        if (!text.empty()) text += "\n";
        text += e;
    }
    return text;
}

GameObject* LoadContext::ResolveObject(const std::string& path) const {
    if (!root) {
        const std::string head = path.substr(0, path.find('/'));
        for (GameObject* r : sceneRoots) {
            // Roots may share a name, so a failed search below one goes on to the next. For
            // "A/B/C" the head is "A" and Find gets "B/C".
            if (r->name() != head) continue;
            if (head.size() == path.size()) return r;
            Transform* t = r->transform()->Find(path.substr(head.size() + 1));
            if (t) return t->gameObject();
        }
        return nullptr;
    }
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fixup) {
    fixups_.push_back({objectPath, component, field, std::move(fixup)});
}

void LoadContext::RunFixups() {
    // Moved out first, so a fixup that calls Defer cannot grow the list being walked; its entry
    // waits for another RunFixups.
    std::vector<Fixup> fixups = std::move(fixups_);
    fixups_.clear();
    for (Fixup& f : fixups) {
        objectPath = f.objectPath;
        component = f.component;
        field = f.field;
        f.run(*this);
    }
    objectPath.clear();
    component.clear();
    field.clear();
}

}  // namespace tb
