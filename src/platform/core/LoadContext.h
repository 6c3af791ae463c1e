#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tb {

class GameObject;
class Object;

// What a template load knows while it reads fields: the file and object path for
// error messages, how to find objects of the template by path, and the reference
// fixups that run once the whole tree exists. Game code never sees it.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    std::string objectPath;
    std::string component;
    std::string field;

    // Records an error naming file, object, component and field; loading goes on so
    // that every error of a file is reported at once.
    void Error(const std::string& what);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string ErrorText() const;

    // Objects of the template by path from its root ("" or "." is the root).
    GameObject* root = nullptr;
    // A scene has several roots; its paths start with a root's name.
    std::vector<GameObject*> sceneRoots;
    GameObject* ResolveObject(const std::string& path) const;

    // Runs after the tree is built, with the error location captured now.
    void Defer(std::function<void(LoadContext&)> fixup);
    void RunFixups();

    // For copies of live objects: the clone of each object of the original tree.
    std::map<const Object*, Object*> remap;
    template <class T>
    T* Remapped(T* original) const {
        auto it = remap.find(original);
        return it == remap.end() ? original : static_cast<T*>(it->second);
    }

private:
    struct Fixup {
        std::string objectPath, component, field;
        std::function<void(LoadContext&)> run;
    };
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<Fixup> fixups_;
};

}  // namespace tb
