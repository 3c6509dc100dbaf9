// Custom groups: reading a rule line, sampling rule lists over the school
// (limit first, exclude then add, level 0 and a restart entry), the names
// a definition may be saved under, and the records left as they were.

#include "groups/CustomGroups.h"

#include <gtest/gtest.h>

#include "groups/GroupLists.h"
#include "platform/text/ByteText.h"
#include "tests/groups/GroupsFixture.h"

namespace kvt::test {
namespace {

using Names = std::vector<std::string>;

// Checks rule lines as text, then runs whole rule lists over a school of five students, and last
// checks the names and files of saved definitions. The two plain tests need no school; the others
// share a fixture that writes the five records anew before each test. Rule texts come from
// GroupRuleText, go through the sampler, and come back as trimmed names, so the wording of a rule
// and its reader have to change together.
TEST(CustomGroupRules, ALineReadsAsItsVerbFieldAndValue) {
  const struct {
    std::string line;
    // Verb and field are read apart, and either may be missing alone: "remove all roll: smit"
    // gives no verb but still yields Roll and its value.
    std::optional<RuleVerb> verb;
    std::optional<RuleField> field;
    // One blank after the colon belongs to the format and the rest is the value: two blanks before
    // 7th leave " 7th", and the blank that ends "H " is kept.
    std::string value;
  } cases[] = {
      {"add all roll: smit", RuleVerb::Add, RuleField::Roll, "smit"},
      {"limit to advisor: jone*", RuleVerb::Limit, RuleField::Advisor, "jone*"},
      {"exclude all QX: 0-All Star", RuleVerb::Exclude, RuleField::Level, "0-All Star"},
      {"add all enthnic: H ", RuleVerb::Add, RuleField::Ethnic, "H "},
      {"add all grade:  7th", RuleVerb::Add, RuleField::Grade, " 7th"},
      {"add all ethnic: H ", RuleVerb::Add, std::nullopt, "H "},  // the format spells it "enthnic"
      {"remove all roll: smit", std::nullopt, RuleField::Roll, "smit"},
      {"add", RuleVerb::Add, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ReadRule rule = ReadGroupRule(c.line);
    EXPECT_EQ(rule.verb, c.verb);
    EXPECT_EQ(rule.field, c.field);
    EXPECT_EQ(rule.value, c.value);
  }
  // The way back, from parts to text. Limit is followed by "to" where the other verbs take "all",
  // and the blank inside the item is written as it stands.
  EXPECT_EQ(GroupRuleText(RuleVerb::Exclude, RuleField::Ethnic, "W "), "exclude all enthnic: W ");
  EXPECT_EQ(GroupRuleText(RuleVerb::Limit, RuleField::Level, "2-Two"), "limit to QX: 2-Two");
}

// Students given no roll here fall under smit, and the roll code "ac" is reached by the staff name
// jone. The expected members below rest on both.
class CustomGroupsTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    // A history is listed newest first: Cole's restart stands before his two older entries, which
    // is what puts him at level 0.
    School({{.name = "Adams Amy", .grade = '7', .history = {Inf('A', 2)}},
            {.name = "Baker Bob", .roll = "ac", .grade = '7'},
            {.name = "Cole Cy", .grade = 'A', .history = {Restart(1), Inf('F', 3), Inf('F', 4)}},
            {.name = "Dunn Di", .roll = "ac", .grade = 'K', .history = {Contact(1)}},
            {.name = "Eddy Ed", .grade = '8', .history = {Inf('F', 1), Inf('F', 2), Inf('F', 3)}}});
    for (std::uint32_t n = 1; n <= 5; ++n) {
      StudentRecord r = OnFile(n);
      // Neighbouring records get different marks (X, W, X, W, X), so a sample that wrote one mark
      // over them all would show.
      r.SetChangeMark(n % 2 ? 'X' : 'W');
      s().core.studentFile.Write(n, r.Bytes());
    }
  }
  std::string Rule(RuleVerb verb, RuleField field, const std::string& item) { return GroupRuleText(verb, field, item); }
  // Turns a grade code into the text a rule carries. Codes and items run in parallel, so the
  // position of the code picks the item.
  std::string Grade(char code) {
    const std::string& codes = s().core.kvt.GradeCodes;
    const std::vector<std::string> items = GradeTextItems(s());
    for (std::size_t k = 0; k < codes.size(); ++k)
      if (codes[k] == code) return items[k];
    // Does not stop the test: the rule is then made with an empty value, and the trace names the
    // missing code.
    ADD_FAILURE() << "no grade item for " << code;
    return "";
  }
  // Names come back padded to the record's width and are trimmed for comparing. The count and the
  // record list must agree with the names on each sample.
  Names Sampled(const std::vector<std::string>& rules) {
    const SampledGroup group = SampleCustomGroup(s(), rules);
    EXPECT_EQ(group.numberInGroup, static_cast<long>(group.names.size()));
    EXPECT_EQ(group.records.size(), group.names.size());
    Names names;
    for (const std::string& name : group.names) names.push_back(RTrim(name));
    return names;
  }
};

// In the fourth case the roll brings in Adams, Cole and Eddy, and the exclude then puts out Adams,
// the one member in grade 7. The last add brings in Baker, who was not in the group when the
// exclude ran, but not Adams, who stays barred.
TEST_F(CustomGroupsTest, RulesRunInTheirOrder) {
  const std::string allStar = LevelItems(s().core.site)[0];
  const struct {
    const char* what;
    std::vector<std::string> rules;
    Names members;
  } cases[] = {
      {"a grade less one roll",
       {Rule(RuleVerb::Add, RuleField::Grade, Grade('7')), Rule(RuleVerb::Exclude, RuleField::Roll, "smit")},
       {"Baker Bob"}},
      {"a limit rule first finds nobody to limit", {Rule(RuleVerb::Limit, RuleField::Roll, "smit")}, {}},
      {"a grade limited to a roll",
       {Rule(RuleVerb::Add, RuleField::Roll, "smit"), Rule(RuleVerb::Limit, RuleField::Grade, Grade('7'))},
       {"Adams Amy"}},
      {"an add after an exclude cannot take the student back",
       {Rule(RuleVerb::Add, RuleField::Roll, "smit"), Rule(RuleVerb::Exclude, RuleField::Grade, Grade('7')),
        Rule(RuleVerb::Add, RuleField::Grade, Grade('7'))},
       {"Baker Bob", "Cole Cy", "Eddy Ed"}},
      {"grade 10 is the code A and Kindergarten is K",
       {Rule(RuleVerb::Add, RuleField::Grade, Grade('A')), Rule(RuleVerb::Add, RuleField::Grade, Grade('K'))},
       {"Cole Cy", "Dunn Di"}},
      {"level 0: the All Stars, a restart entry newest makes one",
       {Rule(RuleVerb::Add, RuleField::Level, allStar)},
       {"Baker Bob", "Cole Cy", "Dunn Di"}},
      {"excluding the All Stars",
       {Rule(RuleVerb::Add, RuleField::Advisor, "jone"), Rule(RuleVerb::Exclude, RuleField::Level, allStar)},
       {"Adams Amy", "Eddy Ed"}},
      {"fields not yet offered match nobody",
       {Rule(RuleVerb::Add, RuleField::Roll, "jone"), Rule(RuleVerb::Exclude, RuleField::Ethnic, "H "),
        Rule(RuleVerb::Add, RuleField::Flag, "F-Female Students")},
       {"Baker Bob", "Dunn Di"}},
      {"a staff code no longer in the table adds nobody", {Rule(RuleVerb::Add, RuleField::Roll, "gone")}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The order counts too. Members come in record order, not in the order they were added: Baker
    // joins last in the fourth case and is still listed first.
    EXPECT_EQ(Sampled(c.rules), c.members);
  }
}

TEST_F(CustomGroupsTest, ASampleLeavesEveryRecordsOwnMarkAndNoMarksFile) {
  std::vector<std::string> before;
  for (std::uint32_t n = 1; n <= 5; ++n) before.push_back(std::string(1, OnFile(n).ChangeMark()));
  // The add takes in Baker, Cole and Dunn and the exclude drops Baker and Dunn, so the marks are
  // compared after members have both come and gone.
  Sampled({Rule(RuleVerb::Add, RuleField::Level, LevelItems(s().core.site)[0]),
           Rule(RuleVerb::Exclude, RuleField::Roll, "jone")});
  // Records count from 1 and the vector from 0, hence n - 1.
  for (std::uint32_t n = 1; n <= 5; ++n) EXPECT_EQ(std::string(1, OnFile(n).ChangeMark()), before[n - 1]) << n;
  EXPECT_FALSE(t.Exists("macBytes.txt"));
  EXPECT_FALSE(t.Exists("macbytes.tmp"));
  // Still 0: sampling reads the records without making one of them the current record.
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
}

// The refusal names the first thing found wrong, and the dot is looked for before the backslash:
// "..\x" holds both and is refused for its dot. Blanks within a name are accepted, at either end
// they are not.
TEST(CustomGroupNames, ANameMustBeOnePlainFileNameWithoutADot) {
  const struct {
    std::string name;
    std::string refused;  // empty: accepted
  } cases[] = {
      {".", ". is not a permitted in the definition name. Please try again."},
      {"my.group", ". is not a permitted in the definition name. Please try again."},
      {"..\\x", ". is not a permitted in the definition name. Please try again."},
      {"\\", "\\ is not a permitted in the definition name. Please try again."},
      {"a/b", "/ is not a permitted in the definition name. Please try again."},
      {":", ": is not a permitted in the definition name. Please try again."},
      {"c:group", ": is not a permitted in the definition name. Please try again."},
      {"tab\there", "A control character is not a permitted in the definition name. Please try again."},
      {" lead", "A blank at the start or the end is not a permitted in the definition name. Please try again."},
      {"trail ", "A blank at the start or the end is not a permitted in the definition name. Please try again."},
      {"Defined Group", ""},
      {"7th grade smit-jone", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted name returns no text at all; value_or turns that into the empty string of the
    // table.
    EXPECT_EQ(DefinitionNameRefusal(c.name).value_or(""), c.refused);
  }
}

TEST_F(CustomGroupsTest, ADefinitionIsSavedWholeReadBackAndDeleted) {
  const std::vector<std::string> rules = {Rule(RuleVerb::Add, RuleField::Roll, "smit"),
                                          Rule(RuleVerb::Exclude, RuleField::Ethnic, "W ")};
  SaveDefinition(s(), "Smit less W", rules);
  // The file is the name with .cdg added, one rule a line, and the blank that ends the second rule
  // must reach it.
  EXPECT_EQ(t.Lines("Smit less W.cdg"), rules);
  EXPECT_EQ(ReadDefinition(s(), "Smit less W"), rules);
  SaveDefinition(s(), "Smit less W", {rules[0]});  // the same name replaces the file
  EXPECT_EQ(ReadDefinition(s(), "Smit less W"), std::vector<std::string>{rules[0]});
  // Items are listed without the extension, so an item can be handed straight back to
  // ReadDefinition.
  EXPECT_EQ(DefinedGroupItems(s()), Names{"Smit less W"});
  DeleteDefinition(s(), "Smit less W");
  EXPECT_FALSE(t.Exists("Smit less W.cdg"));
  // A definition that is gone reads as nullopt, which a caller can tell from a definition without
  // rules.
  EXPECT_EQ(ReadDefinition(s(), "Smit less W"), std::nullopt);
  // A name that leads out of the folder reads as nullopt, the same answer a missing definition
  // gets.
  EXPECT_EQ(ReadDefinition(s(), "..\\..\\etc\\passwd"), std::nullopt);
  EXPECT_EQ(DefinitionUnreadableText("gone"), "[File not found]\rWe are not able to find: gone.cdg");
}

}  // namespace
}  // namespace kvt::test
