#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentLookup.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/ReferenceText.h"
#include "platform/core/Reflection.h"

namespace engine {

class Component;
class GameObject;

// Reading one content file: problems are located by the file, the object being read and the
// field path, and references are held until the whole file exists, so a field may name an
// object written further down. Assets read with this context may refer only to templates;
// ObjectTreeBuilder adds the file's own objects.
class ContentReadContext : public ReadContext {
public:
    using ProblemSink = std::function<void(const ContentProblem&)>;

    ContentReadContext(std::string file, ContentLookup& lookup, ProblemSink sink);

    void ResolveObjectLater(std::string reference, Assign assign) override;
    Asset* ResolveAsset(std::string_view path, std::string_view typeName) override;
    void Problem(std::string_view message) override;

    // Settles every reference read so far; a reference that names nothing is reported as
    // dangling and left empty.
    void ResolveReferences();

    const std::string& File() const { return file; }
    // The first component of exactly that type name, for "#Type" in references and overrides.
    static Component* FindComponentNamed(const GameObject& object, std::string_view typeName);

protected:
    // What a reference that is not a template path stands for in this file; null with
    // `problem` set when it names nothing.
    virtual Object* FindLocal(const ReferenceText& reference, std::string& problem);

    ContentLookup& Lookup() const { return lookup; }
    const std::string& ObjectPath() const { return objectPath; }
    void SetObjectPath(std::string path) { objectPath = std::move(path); }
    // A problem at `field` below the current field path.
    void ProblemAt(std::string_view field, std::string_view message);

private:
    struct PendingReference {
        std::string text;
        Assign assign;
        std::string objectPath;
        std::string field;
    };

    Object* Find(const std::string& text, std::string& problem);
    Object* FindTemplate(const ReferenceText& reference, std::string& problem);
    void Report(std::string objectPath, std::string field, std::string message);

    std::string file;
    ContentLookup& lookup;
    ProblemSink sink;
    std::string objectPath = "-";
    std::vector<PendingReference> pending;
};

}  // namespace engine
