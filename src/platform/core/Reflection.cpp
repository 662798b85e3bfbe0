/*
 * Reads, copies and checks objects through tables of named fields, without knowing their concrete
 * types. ReadFields looks up each JSON member by name and hands its value to that field's reader,
 * which writes through an untyped address. Failures go to the ReadContext, whose stack of path
 * parts tells which member was being read, so pushes and pops must balance. Fields have to be
 * added before they can be marked, since marking finds them by name and ignores an unknown one.
 */
#include "platform/core/Reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

void ReadContext::PushPath(std::string part) {
    path.push_back(std::move(part));
}

void ReadContext::PopPath() {
    path.pop_back();
}

std::string ReadContext::CurrentPath() const {
    std::string joined;
    for (const std::string& part : path) {
        // An index part such as [2] attaches without a dot: the parts a, [2] and b join to a[2].b.
        if (!joined.empty() && part.front() != '[') {
            joined += '.';
        }
        joined += part;
    }
    return joined;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

void TypeInfo::AddField(FieldInfo field) {
    // A derived type may re-declare a base field's name; the later declaration wins.
    for (FieldInfo& existing : fields) {
        if (existing.name == field.name) {
            // The new entry takes the old one's position but replaces it whole, so a required mark
            // or ranged reader set on the base field is lost unless it is set again.
            existing = std::move(field);
            return;
        }
    }
    fields.push_back(std::move(field));
}

void TypeInfo::MarkRequired(std::string_view name) {
    for (FieldInfo& field : fields) {
        if (field.name == name) {
            field.required = true;
        }
    }
}

void TypeInfo::SetRangedRead(std::string_view name,
                             std::function<bool(const Json&, void*, ReadContext&)> read) {
    for (FieldInfo& field : fields) {
        if (field.name == name) {
            field.rangedRead = read;
        }
    }
}

// The returned pointers lead into this type's own field list, so they hold only while it lives and
// no field is added.
std::vector<const FieldInfo*> TypeInfo::MissingFields(const void* object) const {
    std::vector<const FieldInfo*> missing;
    for (const FieldInfo& field : fields) {
        if (field.IsMissing(object)) {
            missing.push_back(&field);
        }
    }
    return missing;
}

void TypeInfo::CopyFields(const void* from, void* to) const {
    for (const FieldInfo& field : fields) {
        field.ops->copy(field.constAddress(from), field.address(to));
    }
}

void TypeInfo::RemapFields(void* object, const RefRemapper& remapper) const {
    for (const FieldInfo& field : fields) {
        field.ops->remap(field.address(object), remapper);
    }
}

bool TypeInfo::ReadFields(const Json& json, void* object, ReadContext& context) const {
    bool ok = true;
    for (const auto& [name, value] : json.items()) {
        context.PushPath(name);
        if (const FieldInfo* field = FindField(name)) {
            void* address = field->address(object);
            // The read stands to the left of "&& ok" so that it still runs after an earlier
            // failure; one pass can then report several bad members.
            ok = (field->rangedRead ? field->rangedRead(value, address, context)
                                    : field->ops->read(value, address, context)) &&
                 ok;
        } else {
            context.Problem("unknown field of " + typeName);
            ok = false;
        }
        context.PopPath();
    }
    return ok;
}

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw name from type_info is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = QualifiedTypeName(type);
    // Drop namespaces, but not the ones inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // In engine::Ref<engine::Item> the first "::" sets start to 8; the second lies at
            // depth 1 and is passed over, which leaves Ref<engine::Item>.
            start = i + 2;
        }
    }
    return name.substr(start);
}

namespace codec_detail {

// When an element is not a number, those before it are already in `out`, so a caller that must
// keep its old value reads into a temporary.
bool ReadFloats(const Json& json, float* out, std::size_t count, ReadContext& context,
                std::string_view what) {
    if (!json.is_array() || json.size() != count) {
        context.Problem("expected " + std::string(what));
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) {
            context.Problem("expected " + std::string(what) + " of numbers");
            return false;
        }
        out[i] = json[i].get<float>();
    }
    return true;
}

}  // namespace codec_detail

bool ValueCodec<Color>::Read(const Json& json, Color& value, ReadContext& context) {
    if (json.is_string()) {
        if (auto parsed = Color::Parse(json.get<std::string>())) {
            value = *parsed;
            return true;
        }
        context.Problem("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        // Alpha starts at 1 and keeps that value for a three-number array. The size check above
        // keeps the writes within these four floats, and `value` is set only once all have been
        // read.
        float parts[4] = {0, 0, 0, 1};
        if (!codec_detail::ReadFloats(json, parts, json.size(), context, "a colour [r, g, b, a]")) {
            return false;
        }
        value = Color(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }
    context.Problem("expected a colour \"#RRGGBB\" or [r, g, b, a]");
    return false;
}

}  // namespace engine
