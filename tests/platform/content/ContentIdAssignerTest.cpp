/*
 * Runs the tool that writes missing unique ids into content files and checks both its report and
 * the files it leaves behind. The main test assigns ids to a mixed tree, inspects the rewritten
 * JSON and its layout, passes the result to the content checker, then runs the tool again to show
 * that nothing changes. A second test feeds it a file that cannot be parsed.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "ContentTestTree.h"
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentIdAssigner.h"
#include "platform/core/Reflection.h"

using namespace engine;
using content_test::ContentTree;
using content_test::TestRegistry;

namespace {

const std::string KEPT = "0123456789abcdef0123456789abcdef";

// Covers the places an id can be absent: a component in a prefab, one without the member, one with
// an empty string, and an instance without an override. Kept and Locker 2 already have ids that
// must survive, and Plain.json needs none.
const ContentTree::Files FILES = {
    {"prefabs/Locker.json", R"({"root": {"name": "Locker", "children": [
        {"name": "Door", "components": [{"type": "SaveId"}]}]}})"},
    {"scenes/Mart.json", R"({"objects": [
        {"name": "Kept", "position": [1, 2.5, 0], "components": [{"type": "SaveId", "UniqueID": ")" +
                             KEPT + R"(", "enabled": true}]},
        {"name": "Zone", "children": [
            {"name": "Missing", "components": [{"enabled": false, "type": "SaveId"}]},
            {"name": "Empty", "components": [{"type": "SaveId", "UniqueID": ""}]}]},
        {"prefab": "prefabs/Locker", "name": "Locker 1"},
        {"prefab": "prefabs/Locker", "name": "Locker 2", "overrides": {"Door#SaveId": {"UniqueID": "ffffffffffffffffffffffffffffffff"}}}
    ]})"},
    {"scenes/Plain.json", R"({"objects":[{"name":"Floor","components":[{"type":"Pile"}]}]})"},
};

// The id an assignment line reports, keyed by "file: object: field".
std::map<std::string, std::string> Assignments(const std::string& output) {
    // A map sorts the places, so the test does not depend on the order in which the tool reports
    // them.
    std::map<std::string, std::string> found;
    // Matches the whole line and exactly 32 lowercase hexadecimal digits; a line of another form
    // is left out of the result.
    const std::regex line(R"((.*): assigned ([0-9a-f]{32}))");
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) {
            found[match[1]] = match[2];
        }
    }
    return found;
}

TEST(ContentIdAssigner, FillsOnlyMissingIdsKeepsTheRestAndIsIdempotent) {
    ContentTree tree(FILES);
    std::ostringstream out;
    ASSERT_EQ(ContentIdAssigner::Run(tree.Root(), TestRegistry(), out), 0);

    const auto given = Assignments(out.str());
    std::vector<std::string> where;
    for (const auto& [place, id] : given) {
        where.push_back(place);
    }
    // Sorted by key, hence Empty before Missing although the file lists them the other way round.
    // Kept and Locker 2 must not appear.
    EXPECT_EQ(where, (std::vector<std::string>{
                         "prefabs/Locker.json: Locker/Door: SaveId.UniqueID",
                         "scenes/Mart.json: Locker 1/Door: SaveId.UniqueID",
                         "scenes/Mart.json: Zone/Empty: SaveId.UniqueID",
                         "scenes/Mart.json: Zone/Missing: SaveId.UniqueID",
                     }));

    const Json mart = Json::parse(tree.Read("scenes/Mart.json"));
    EXPECT_EQ(mart["objects"][0]["components"][0]["UniqueID"], KEPT);
    const Json& missing = mart["objects"][1]["children"][0]["components"][0];
    EXPECT_EQ(missing.dump(), R"({"enabled":false,"type":"SaveId","UniqueID":")" +
                                  given.at("scenes/Mart.json: Zone/Missing: SaveId.UniqueID") +
                                  "\"}")
        << "members keep their order; the id goes last";
    // Locker 1 had no overrides member: the id goes into a new one on the instance, because
    // writing it to the prefab would give every copy the same id.
    EXPECT_EQ(mart["objects"][2]["overrides"]["Door#SaveId"]["UniqueID"],
              given.at("scenes/Mart.json: Locker 1/Door: SaveId.UniqueID"));
    EXPECT_EQ(mart["objects"][3]["overrides"]["Door#SaveId"]["UniqueID"],
              "ffffffffffffffffffffffffffffffff");
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    EXPECT_EQ(tree.Read("scenes/Mart.json")
                  .rfind("{\n  \"objects\": [\n    {\n      \"name\": \"Kept\",\n", 0),
              0u)
        << "2-space indentation";
    EXPECT_NE(tree.Read("scenes/Mart.json").find("\"position\": [1, 2.5, 0],\n"), std::string::npos)
        << "vectors stay on one line";
    EXPECT_EQ(tree.Read("scenes/Plain.json"), FILES.at("scenes/Plain.json"))
        << "a file without new ids is not rewritten";

    // Zero faults here means the new ids are well formed and distinct across the prefab and its
    // instances.
    std::ostringstream check;
    EXPECT_EQ(ContentChecker::Run(tree.Root(), TestRegistry(), check), 0) << check.str();

    // Compares the raw text, so a second run that merely reformatted a file would fail too.
    const std::string before = tree.Read("scenes/Mart.json") + tree.Read("prefabs/Locker.json");
    std::ostringstream again;
    EXPECT_EQ(ContentIdAssigner::Run(tree.Root(), TestRegistry(), again), 0);
    EXPECT_EQ(again.str(), "");
    EXPECT_EQ(tree.Read("scenes/Mart.json") + tree.Read("prefabs/Locker.json"), before);
}

TEST(ContentIdAssigner, UnreadableFileIsReportedAndLeftAlone) {
    ContentTree tree(ContentTree::Files{{"scenes/Broken.json", "{\"objects\": ["}});
    std::ostringstream out;
    // The result reflects problems, not ids given: the run above assigned four ids and returned 0.
    EXPECT_EQ(ContentIdAssigner::Run(tree.Root(), TestRegistry(), out), 1);
    // Only the start is compared, which leaves the rest of the parser's wording free to differ.
    EXPECT_EQ(out.str().rfind("scenes/Broken.json: -: -: bad JSON at line 1", 0), 0u) << out.str();
    EXPECT_EQ(tree.Read("scenes/Broken.json"), "{\"objects\": [");
}

}  // namespace
