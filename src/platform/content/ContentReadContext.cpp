/*
 * Turns the references and faults met while reading one content file into object pointers and
 * located problem reports. Asset paths are looked up at once, while object references are queued
 * until ResolveReferences looks each one up and passes the result to its assign callback. Faults
 * from both stages go through Report, which adds the file name and calls the sink. Until
 * ResolveReferences runs, queued references stay unassigned.
 */
#include "platform/content/ContentReadContext.h"

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"

namespace engine {

ContentReadContext::ContentReadContext(std::string file, ContentLookup& lookup, ProblemSink sink)
    : file(std::move(file)), lookup(lookup), sink(std::move(sink)) {}

void ContentReadContext::ResolveObjectLater(std::string reference, Assign assign) {
    // The location is copied now because the object and field paths will have moved on by the time
    // the reference is settled.
    const std::string field = CurrentPath();
    pending.push_back(
        {std::move(reference), std::move(assign), objectPath, field.empty() ? "-" : field});
}

Asset* ContentReadContext::ResolveAsset(std::string_view path, std::string_view typeName) {
    Asset* asset = lookup.FindAsset(path);
    if (!asset) {
        Problem("no " + std::string(typeName) + " asset '" + std::string(path) +
                "' (looked for assets/" + std::string(path) + ".json)");
    }
    return asset;
}

void ContentReadContext::Problem(std::string_view message) {
    const std::string field = CurrentPath();
    Report(objectPath, field.empty() ? "-" : field, std::string(message));
}

void ContentReadContext::ProblemAt(std::string_view field, std::string_view message) {
    PushPath(std::string(field));
    Problem(message);
    PopPath();
}

void ContentReadContext::Report(std::string at, std::string field, std::string message) {
    sink(ContentProblem{file, std::move(at), std::move(field), std::move(message)});
}

void ContentReadContext::ResolveReferences() {
    // Working on a moved-out list keeps the loop valid if an assign callback queues another
    // reference; that one waits in pending for the next call.
    std::vector<PendingReference> settling = std::move(pending);
    pending.clear();
    for (PendingReference& reference : settling) {
        std::string problem;
        Object* object = Find(reference.text, problem);
        // The problem text, not a null object, marks failure, so a FindLocal override that returns
        // null without setting it would have null passed to assign.
        if (!problem.empty()) {
            Report(reference.objectPath, reference.field,
                   "dangling reference \"" + reference.text + "\": " + problem);
            continue;
        }
        // The callback returns an empty string on acceptance, otherwise words that complete the
        // sentence begun below.
        if (std::string refused = reference.assign(object); !refused.empty()) {
            Report(reference.objectPath, reference.field,
                   "reference \"" + reference.text + "\" " + refused);
        }
    }
}

Object* ContentReadContext::Find(const std::string& text, std::string& problem) {
    if (text.empty()) {
        problem = "an empty reference names nothing (write null for none)";
        return nullptr;
    }
    const ReferenceText reference = ReferenceText::Parse(text);
    if (ReferenceText::IsTemplatePath(reference.target)) {
        return FindTemplate(reference, problem);
    }
    return FindLocal(reference, problem);
}

Object* ContentReadContext::FindTemplate(const ReferenceText& reference, std::string& problem) {
    GameObject* root = lookup.TemplateToReference(reference.target);
    if (!root) {
        problem =
            "no template '" + reference.target + "' (looked for " + reference.target + ".json)";
        return nullptr;
    }
    if (reference.component.empty()) {
        return root;
    }
    if (Component* component = FindComponentNamed(*root, reference.component)) {
        return component;
    }
    problem = "the root of " + reference.target + " has no " + reference.component;
    return nullptr;
}

Object* ContentReadContext::FindLocal(const ReferenceText&, std::string& problem) {
    problem = "an asset can refer only to templates (prefabs/..., gui/...)";
    return nullptr;
}

Component* ContentReadContext::FindComponentNamed(const GameObject& object,
                                                  std::string_view typeName) {
    for (const auto& component : object.Components()) {
        // Names must match exactly, so a component of a derived type is not found by its base's
        // name; among duplicates the first in component order wins.
        if (component->Type().Name() == typeName) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace engine
