/*
 * Runs the content checker over small content trees and compares its whole output and returned
 * count with the expected lines. Each fault case is laid over a fault-free base tree, so whatever
 * is reported stems from the files the case adds or replaces. A report line has the form file:
 * object path: field: message, with a dash where there is no object or field to name. The
 * remaining tests cover content without faults and a folder that does not exist.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ContentTestTree.h"
#include "platform/content/ContentChecker.h"

using namespace engine;
using content_test::ContentTree;
using content_test::TestRegistry;

namespace {

// Both ids are well formed: 32 lowercase hexadecimal digits. ID_B belongs to the Locker prefab in
// BASE, while ID_A must stay out of BASE, or the fault-free test would report a duplicate. They
// stand above BASE because its initialiser reads ID_B, and globals in one source file are
// initialised from top to bottom.
const std::string ID_A = "0123456789abcdef0123456789abcdef";
const std::string ID_B = "fedcba9876543210fedcba9876543210";
// Ends the messages for missing and malformed ids, but not those for duplicates.
const std::string HINT = " (run 'cornermart content assign-ids')";

// Fault-free files every case starts from; each case adds or replaces files with one fault.
const ContentTree::Files BASE = {
    {"prefabs/Crate.json", R"({"root": {"name": "Crate", "children": [
        {"name": "Body", "components": [{"type": "Pile", "count": 1}]}]}})"},
    {"prefabs/Locker.json", R"({"root": {"name": "Locker", "components": [
        {"type": "SaveId", "UniqueID": ")" +
                                ID_B + R"("}]}})"},
    {"assets/products/apple.json", R"({"type": "Product", "price": 3})"},
};

// Takes the object texts separated by commas, without the outer brackets. Cases about broken JSON
// spell out the file instead, since their expected message depends on the exact text.
std::string Scene(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

// One row of the fault table: what to put on disk and what the checker must print for it.
struct FaultCase {
    const char* name;
    // Laid over BASE by path: a new path adds a file, and a path BASE already has, such as
    // assets/products/apple.json, replaces that file.
    ContentTree::Files files;
    // The expected report in output order, without line ends; the test adds those.
    std::vector<std::string> lines;
};

// The rows also fix how a place is named. Object names are joined from the root down, as in
// Mart/Shelf, and an instance without a name goes by its prefab's, as in Crate. A component's type
// and id are located by an index from zero, so components[1].type is the second entry, while its
// data fields go by type name, as in Pile.colour.
std::vector<FaultCase> FaultCases() {
    return {
        {"bad JSON, with its position",
         {{"scenes/S.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
         {"scenes/S.json: -: -: bad JSON at line 2, column 16: syntax error while parsing object "
          "key - unexpected '}'; expected string literal"}},
        {"a member given twice",
         {{"scenes/S.json", R"({"objects": [{"name": "A", "name": "B"}]})"}},
         {R"(scenes/S.json: -: -: bad JSON: the member "name" is given twice in one object)"}},
        {"unknown component type",
         {{"scenes/S.json",
           Scene(R"({"name": "Shelf", "components": [{"type": "Pile"}, {"type": "Shelve"}]})")}},
         {"scenes/S.json: Shelf: components[1].type: unknown component type 'Shelve'"}},
        {"unknown field of a component, deep in the tree",
         {{"scenes/S.json", Scene(R"({"name": "Mart", "children": [{"name": "Shelf",
             "components": [{"type": "Pile", "colour": "red"}]}]})")}},
         {"scenes/S.json: Mart/Shelf: Pile.colour: unknown field of Pile"}},
        {"unknown field of an object",
         {{"scenes/S.json", Scene(R"({"name": "Shelf", "childs": []})")}},
         {"scenes/S.json: Shelf: childs: unknown field of an object"}},
        {"wrong value kind",
         {{"scenes/S.json",
           Scene(R"({"name": "Shelf", "components": [{"type": "Pile", "count": "3"}]})")}},
         {"scenes/S.json: Shelf: Pile.count: expected an integer"}},
        {"enumeration by an unknown name",
         {{"scenes/S.json", Scene(R"({"name": "Floor", "components": [
             {"type": "PrimitiveModel", "parts": [{"shape": "box"}, {"shape": "cube"}]}]})")}},
         {"scenes/S.json: Floor: PrimitiveModel.parts[1].shape: expected one of box, sphere, "
          "cylinder, capsule, cone, plane"}},
        {"dangling reference",
         {{"scenes/S.json",
           Scene(R"({"name": "Shelf", "components": [{"type": "Pile", "next": "nobody#Pile"}]})")}},
         {"scenes/S.json: Shelf: Pile.next: dangling reference \"nobody#Pile\": no object or "
          "component has the local id 'nobody' in this file"}},
        {"reference into a prefab instance to a child it does not have",
         {{"scenes/S.json", Scene(R"({"id": "crate", "prefab": "prefabs/Crate"},
             {"name": "Shelf", "components": [{"type": "Shelf", "pile": "crate/Lid#Pile"}]})")}},
         {"scenes/S.json: Shelf: Shelf.pile: dangling reference \"crate/Lid#Pile\": no object "
          "'Lid' below 'crate'"}},
        {"reference to an object without the component the field wants",
         {{"scenes/S.json", Scene(R"({"id": "door", "name": "Door"},
             {"name": "Shelf", "components": [{"type": "Shelf", "pile": "door"}]})")}},
         {"scenes/S.json: Shelf: Shelf.pile: reference \"door\" refers to a GameObject where a "
          "Pile is expected"}},
        {"missing asset",
         {{"scenes/S.json",
           Scene(
               R"({"name": "Shelf", "components": [{"type": "Shelf", "product": "products/pear"}]})")}},
         {"scenes/S.json: Shelf: Shelf.product: no Product asset 'products/pear' (looked for "
          "assets/products/pear.json)"}},
        {"missing template",
         {{"scenes/S.json", Scene(R"({"prefab": "prefabs/Barrel", "name": "Barrel"})")}},
         {"scenes/S.json: Barrel: prefab: no template 'prefabs/Barrel' (looked for "
          "prefabs/Barrel.json)"}},
        {"duplicate local id",
         {{"scenes/S.json", Scene(R"({"id": "a", "name": "Shelf"}, {"name": "Door",
             "components": [{"type": "Pile", "id": "a"}]})")}},
         {"scenes/S.json: Door: components[0].id: duplicate local id 'a' (also used by Shelf)"}},
        {"override of a field with the wrong kind",
         {{"scenes/S.json",
           Scene(R"({"prefab": "prefabs/Crate", "overrides": {"Body#Pile": {"count": 1.5}}})")}},
         {"scenes/S.json: Crate: overrides.Body#Pile.count: expected an integer"}},
        {"override of an object the prefab does not have",
         {{"scenes/S.json",
           Scene(R"({"prefab": "prefabs/Crate", "overrides": {"Lid#Pile": {"count": 1}}})")}},
         {"scenes/S.json: Crate: overrides.Lid#Pile: no object 'Lid' in prefabs/Crate"}},
        {"malformed unique id",
         {{"scenes/S.json",
           Scene(
               R"({"name": "Spot", "components": [{"type": "SaveId", "UniqueID": "0123-abc"}]})")}},
         {"scenes/S.json: Spot: SaveId.UniqueID: expected a unique id of 32 lowercase hexadecimal "
          "digits" +
          HINT}},
        {"missing unique id",
         {{"scenes/S.json", Scene(R"({"name": "Spot", "components": [{"type": "SaveId"}]})")}},
         {"scenes/S.json: Spot: SaveId.UniqueID: missing unique id" + HINT}},
        {"prefab instance that would share its prefab's unique id",
         {{"scenes/S.json", Scene(R"({"prefab": "prefabs/Locker", "name": "Locker 1"})")}},
         {"scenes/S.json: Locker 1: SaveId.UniqueID: missing unique id for this prefab instance" +
          HINT}},
        {"unique id shared by two scenes",
         {{"scenes/A.json",
           Scene(R"({"name": "Spot", "components": [{"type": "SaveId", "UniqueID": ")" + ID_A +
                 R"("}]})")},
          {"scenes/B.json", Scene(R"({"name": "Zone", "children": [{"name": "Pad", "components": [
              {"type": "SaveId", "UniqueID": ")" +
                                  ID_A + R"("}]}]})")}},
         {"scenes/B.json: Zone/Pad: SaveId.UniqueID: duplicate unique id " + ID_A +
          " (also at scenes/A.json: Spot: SaveId.UniqueID)"}},
        {"unique id of a prefab reused by an instance's override",
         {{"scenes/S.json", Scene(R"({"prefab": "prefabs/Locker", "name": "Locker 1",
             "overrides": {"#SaveId": {"UniqueID": ")" +
                                  ID_B + R"("}}})")}},
         {"scenes/S.json: Locker 1: SaveId.UniqueID: duplicate unique id " + ID_B +
          " (also at prefabs/Locker.json: Locker: SaveId.UniqueID)"}},
        {"survivor below the root",
         {{"scenes/S.json",
           Scene(
               R"({"name": "Mart", "children": [{"name": "Music", "dontDestroyOnLoad": true}]})")}},
         {"scenes/S.json: Mart/Music: dontDestroyOnLoad: only the root objects of a scene can "
          "survive scene loads"}},
        {"asset of an unknown type",
         {{"assets/products/pear.json", R"({"type": "Produce", "price": 2})"}},
         {"assets/products/pear.json: -: type: unknown asset type 'Produce'"}},
        {"asset field of the wrong kind",
         {{"assets/products/apple.json", R"({"type": "Product", "price": "cheap"})"}},
         {"assets/products/apple.json: -: Product.price: expected an integer"}},
    };
}

TEST(ContentChecker, EachFaultGivesExactlyItsLine) {
    // The range-based for keeps the returned vector alive until the loop ends, so the references
    // into it stay valid.
    for (const FaultCase& fault : FaultCases()) {
        SCOPED_TRACE(fault.name);
        // A fresh copy for each round; changing one shared set would carry earlier faults into
        // later cases.
        ContentTree::Files files = BASE;
        for (const auto& [path, text] : fault.files) {
            files[path] = text;
        }
        ContentTree tree(files);
        std::ostringstream out;
        const int count = ContentChecker::Run(tree.Root(), TestRegistry(), out);

        // The lines are joined into one string so that an extra line, a missing line or a changed
        // order fails the comparison, not just a wrong message.
        std::string expected;
        for (const std::string& line : fault.lines) {
            expected += line + "\n";
        }
        EXPECT_EQ(out.str(), expected);
        // The checker returns the number of faults, one per printed line; the cast avoids
        // comparing signed with unsigned.
        EXPECT_EQ(count, static_cast<int>(fault.lines.size()));
    }
}

TEST(ContentChecker, FaultFreeContentPasses) {
    ContentTree tree(BASE);
    // The locker instance needs its own id in an override: without it the checker reports a
    // missing id, and with ID_B it reports a duplicate of the prefab's. The product path resolves
    // to the apple asset in BASE.
    tree.Write("scenes/S.json",
               Scene(R"({"name": "Spot", "components": [
        {"type": "SaveId", "UniqueID": ")" +
                     ID_A + R"("}, {"type": "Shelf", "product": "products/apple"}]},
        {"prefab": "prefabs/Locker", "overrides": {"#SaveId": {"UniqueID": "00000000000000000000000000000001"}}})"));
    std::ostringstream out;
    EXPECT_EQ(ContentChecker::Run(tree.Root(), TestRegistry(), out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST(ContentChecker, MissingContentFolderIsOneLine) {
    std::ostringstream out;
    // The path must not exist on the machine running the test. A missing folder counts as one
    // fault, with dashes for object and field.
    EXPECT_EQ(ContentChecker::Run("/tmp/cornermart-no-such-content", TestRegistry(), out), 1);
    EXPECT_EQ(out.str(),
              "/tmp/cornermart-no-such-content: -: -: there is no content folder here\n");
}

}  // namespace
