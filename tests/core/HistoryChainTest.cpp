/*
 * Checks how a student's history is read from its own slots and on through extension records,
 * where a slot text such as EXTE0003 is a link that names the next record. The fixture writes
 * records into a test state's extension file, walks from a built student record and keeps what the
 * visitor was shown beside the returned walk, which tells how and where the chain ended. The last
 * two tests run one table of crafted chains through two other forms of the walk and hold them
 * against the form that takes a visitor object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "data/ExtensionRecord.h"
#include "core/records/EachHistoryEntry.h"
#include "core/records/HistoryChain.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

using test::RecordBuilder;

// A test writes the records its chain needs, calls Walk, and then reads seen and places beside the
// returned walk.
class HistoryChainWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    t.OpenDataFiles();
    // Record 1 is the header and holds no entries, so the tests put their entries in record 2 and
    // up.
    t.s().core.extendFile.Write(1, ExtensionHeaderBytes(9));
  }
  // Extension record n: entries newest first, then perhaps a link.
  void Record(std::uint32_t n, const std::vector<std::string>& entries) {
    // Slots lie side by side without a separator, eight characters each, so the second entry
    // starts at byte 8.
    std::string slots;
    for (const std::string& e : entries) slots += HistoryEntry(e).Text();
    t.s().core.extendFile.Write(n, ExtensionRecord::Make(slots, "Doe John").Bytes());
  }
  // Clears what the walk before left, so a test can call this in a loop and compare seen with one
  // walk's entries alone.
  ChainWalk Walk(const std::vector<std::string>& history) {
    seen.clear();
    places.clear();
    return WalkHistoryChain(t.s(), RecordBuilder().History(history).Build(),
                            [this](const HistoryEntry& e, const EntryPlace& p) {
                              seen.emplace_back(e.Text());
                              places.push_back(p);
                              // True asks for the next entry; false would end the walk as
                              // StoppedByVisitor.
                              return true;
                            });
  }

  test::TestState t;
  // Holds entries alone: a link is followed by the walk and not handed to the visitor.
  std::vector<std::string> seen;
  // Runs parallel to seen, so places[i] tells where seen[i] stood.
  std::vector<EntryPlace> places;
};

// The history gives G and F and links to 3, record 3 gives E and D and links to 2, and record 2
// gives C and B. Slots count from 1, so the third entry seen is slot 1 of record 3 and the sixth
// is slot 2 of record 2.
TEST_F(HistoryChainWalk, WalksHistoryThenEachRecordNewestToOldest) {
  Record(3, {"Do1A1XAE", "Do1A1XAD", "EXTE0002"});
  Record(2, {"Do1A1XAC", "Do1A1XAB"});
  const ChainWalk walk = Walk({"Do1A1XAG", "Do1A1XAF", "EXTE0003"});
  EXPECT_EQ(walk.end, ChainEnd::Complete);
  EXPECT_FALSE(walk.Damaged());
  EXPECT_EQ(seen, (std::vector<std::string>{"Do1A1XAG", "Do1A1XAF", "Do1A1XAE", "Do1A1XAD", "Do1A1XAC",
                                            "Do1A1XAB"}));
  EXPECT_EQ(walk.records, (std::vector<std::uint32_t>{3, 2}));
  EXPECT_EQ(places[2].recordNo, 3u);
  EXPECT_EQ(places[2].slot, 1u);
  EXPECT_EQ(places[5].recordNo, 2u);
  EXPECT_EQ(places[5].slot, 2u);
}

// Fourteen entries fill an extension record, which leaves no slot for a link. That is a proper
// end, and 1 entry from the history plus 14 from the record makes 15.
TEST_F(HistoryChainWalk, AFullRecordWithoutLinkEndsTheChain) {
  Record(2, test::NumberedEntries(14));
  const ChainWalk walk = Walk({"Do1A1XBA", "EXTE0002"});
  EXPECT_EQ(walk.end, ChainEnd::Complete);
  EXPECT_EQ(seen.size(), 15u);
}

// A record that names itself is told apart from a longer loop. The ending place is that of the
// offending link, slot 2 of record 2, and the entry before it is still seen once.
TEST_F(HistoryChainWalk, SelfLinkedRecordEndsTheWalkOnce) {
  Record(2, {"Do1A1XAC", "EXTE0002"});
  const ChainWalk walk = Walk({"Do1A1XAD", "EXTE0002"});
  EXPECT_EQ(walk.end, ChainEnd::SelfLink);
  EXPECT_TRUE(walk.Damaged());
  EXPECT_EQ(seen, (std::vector<std::string>{"Do1A1XAD", "Do1A1XAC"}));
  EXPECT_EQ(walk.endingPlace.recordNo, 2u);
  EXPECT_EQ(walk.endingPlace.slot, 2u);
}

// The walk goes 2, 3 and then meets a link back to 2. Record 2 is not entered again, so records
// lists it once, and the ending link is the one read in record 3.
TEST_F(HistoryChainWalk, CycleEndsAtTheFirstRecordSeenAgain) {
  Record(2, {"Do1A1XAC", "EXTE0003"});
  Record(3, {"Do1A1XAB", "EXTE0002"});
  const ChainWalk walk = Walk({"Do1A1XAD", "EXTE0002"});
  EXPECT_EQ(walk.end, ChainEnd::Cycle);
  EXPECT_EQ(seen, (std::vector<std::string>{"Do1A1XAD", "Do1A1XAC", "Do1A1XAB"}));
  EXPECT_EQ(walk.records, (std::vector<std::uint32_t>{2, 3}));
  EXPECT_EQ(walk.endingLink.Text(), "EXTE0002");
}

// A text to put in the link's slot, and the end the walk must report for it.
struct DamagedLink {
  std::string link;
  ChainEnd end;
};

TEST_F(HistoryChainWalk, DamagedLinksEndTheWalkAndSayHow) {
  const std::vector<DamagedLink> cases = {
      {"EXTE00x1", ChainEnd::BadLink},  {"EXTE    ", ChainEnd::BadLink},
      {"EXTE0001", ChainEnd::BadLink},  // the header holds no entries
      {"EXTE0000", ChainEnd::ZeroLink}, {"EXTE0050", ChainEnd::PastEnd},
  };
  for (const DamagedLink& c : cases) {
    // An entry stands behind the link on purpose: a bad link ends the walk, so that entry must not
    // show up in seen. The file holds just its header here, which puts record 50 past its end.
    const ChainWalk walk = Walk({"Do1A1XAD", c.link, "Do1A1XAC"});
    EXPECT_EQ(walk.end, c.end) << c.link;
    EXPECT_EQ(seen, std::vector<std::string>{"Do1A1XAD"}) << c.link;
    EXPECT_EQ(walk.endingLink.Text(), c.link);
    EXPECT_EQ(walk.endingPlace.slot, 2u);
  }
}

// A closed extension file is reported like a link past the end, and the walk still returns
// normally.
TEST_F(HistoryChainWalk, NoExtensionFileMeansTheLinkLeadsNowhere) {
  t.s().core.extendFile.Close();
  const ChainWalk walk = Walk({"Do1A1XAD", "EXTE0002"});
  EXPECT_EQ(walk.end, ChainEnd::PastEnd);
}

// The visitor answers true, true, false. Its third call is for the first entry of record 2, so
// stopping works across a link too, and the last entry is never offered.
TEST_F(HistoryChainWalk, VisitorCanStopTheWalk) {
  Record(2, {"Do1A1XAC", "Do1A1XAB"});
  int visits = 0;
  const ChainWalk walk =
      WalkHistoryChain(t.s(), RecordBuilder().History({"Do1A1XAE", "Do1A1XAD", "EXTE0002"}).Build(),
                       [&](const HistoryEntry&, const EntryPlace&) { return ++visits < 3; });
  EXPECT_EQ(walk.end, ChainEnd::StoppedByVisitor);
  EXPECT_EQ(visits, 3);
}

// A crafted chain: the history's slots and the extension records 2, 3, ...
// in that order (file record n + 2 is records[n]).
struct CraftedChain {
  // Printed with a failure through SCOPED_TRACE, to tell which chain of the table it was.
  const char* name;
  std::vector<std::string> history;
  std::vector<std::vector<std::string>> records;
  ChainEnd end;
  // Numbers of the records entered, in walking order. A record counts even when the walk ends at a
  // link inside it.
  std::vector<std::uint32_t> walked;
};

// Takes the list by value and returns the longer copy, so a full run of entries and its closing
// link can be written as one expression.
std::vector<std::string> Plus(std::vector<std::string> entries, const std::string& last) {
  entries.push_back(last);
  return entries;
}

// Each chain states its end and the records walked, so the faster walks are held to fixed answers
// as well as to the full walk. Order matters for the last three rows: they follow chains that
// linked or broke, so that leftovers in a reused walk would show.
std::vector<CraftedChain> CraftedChains() {
  // Eight zero bytes make a slot that is neither an entry, a link nor free. The rows using it
  // expect the walk to go on past it to the link behind.
  const std::string damagedSlot(8, '\0');
  return {
      {"no link", {"Do1A1XAD", "Do1A1XAC"}, {}, ChainEnd::Complete, {}},
      {"empty history", {}, {}, ChainEnd::Complete, {}},
      {"a link after a free slot is never read", {"Do1A1XAD", "////////", "EXTE0050"}, {}, ChainEnd::Complete, {}},
      {"a loop", {"Do1A1XAD", "EXTE0002"}, {{"Do1A1XAC", "EXTE0003"}, {"Do1A1XAB", "EXTE0002"}}, ChainEnd::Cycle,
       {2, 3}},
      {"a self link", {"EXTE0002"}, {{"Do1A1XAC", "EXTE0002"}}, ChainEnd::SelfLink, {2}},
      {"a link past the file", {"Do1A1XAD", "EXTE0002"}, {{"Do1A1XAC", "EXTE0040"}}, ChainEnd::PastEnd, {2}},
      {"a link to the header", {"Do1A1XAD", "EXTE0002"}, {{"EXTE0001"}}, ChainEnd::BadLink, {2}},
      {"a link to record 0", {"EXTE0000"}, {}, ChainEnd::ZeroLink, {}},
      {"a damaged link", {"Do1A1XAD", "EXTE0002"}, {{"Do1A1XAC", "EXTE 3x4"}}, ChainEnd::BadLink, {2}},
      {"a damaged slot before the link", {"Do1A1XAD", damagedSlot, "EXTE0002"}, {{"Do1A1XAC"}}, ChainEnd::Complete,
       {2}},
      {"a link in a damaged record's middle", {"EXTE0002"}, {{damagedSlot, "Do1A1XAC", "EXTE0050"}},
       ChainEnd::PastEnd, {2}},
      {"a full chain",
       Plus(test::NumberedEntries(kHistorySlots - 1, 100), "EXTE0002"),
       {Plus(test::NumberedEntries(kExtensionSlots - 1, 50), "EXTE0003"), test::NumberedEntries(kExtensionSlots)},
       ChainEnd::Complete,
       {2, 3}},
      {"a full last record ends without reading a link", Plus(test::NumberedEntries(kHistorySlots - 1), "EXTE0002"),
       {test::NumberedEntries(kExtensionSlots)}, ChainEnd::Complete, {2}},
      // A reused walk keeps nothing of the walk before: its records, its end, its link.
      {"no link after a walk that linked", {"Do1A1XAD", "Do1A1XAC"}, {}, ChainEnd::Complete, {}},
      {"a damaged link in the history", {"Do1A1XAD", "EXTE 3x4"}, {}, ChainEnd::BadLink, {}},
      {"no link after a walk that broke", {"Do1A1XAD", "Do1A1XAC"}, {}, ChainEnd::Complete, {}},
  };
}

TEST_F(HistoryChainWalk, TheWalkWithoutVisitorEndsAsTheFullWalk) {
  const std::vector<CraftedChain> cases = CraftedChains();
  ChainWalk fast;  // one walk reused, as the start's check does: nothing of a case may stay for the next
  for (const CraftedChain& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied first, since a record left from the case before could give a link a target that this
    // case does not have.
    t.s().core.extendFile.ReplaceContents(t.s().fs, "");
    // The header gets the number of the last record: two extension records, 2 and 3, give 3, and
    // none gives 1.
    t.s().core.extendFile.Write(1, ExtensionHeaderBytes(static_cast<std::uint32_t>(c.records.size() + 1)));
    for (std::size_t k = 0; k < c.records.size(); ++k) Record(static_cast<std::uint32_t>(k + 2), c.records[k]);
    const std::string history = RecordBuilder().History(c.history).Build().History();

    // An empty visitor is allowed and means that the chain is walked to its end with nobody told.
    const ChainWalk bare = WalkHistoryChain(t.s().core.extendFile, history, ChainVisitor{});
    const ChainWalk visited = Walk(c.history);
    // Read from the file, and from a sweep's copy as the start's check reads it.
    for (const bool swept : {false, true}) {
      SCOPED_TRACE(swept ? "swept" : "from the file");
      // The optional ties the sweep's life to one turn of the loop, so the first turn reads with
      // no sweep alive.
      std::optional<RecordFile::Sweep> sweep;
      if (swept) sweep.emplace(t.s().core.extendFile);
      // Deliberately not reset here: the call itself has to clear the end, records and link that
      // the walk before left in fast.
      WalkHistoryLinks(t.s().core.extendFile, history, fast);
      EXPECT_EQ(fast.end, c.end);
      EXPECT_EQ(fast.records, c.walked);
      for (const ChainWalk* full : {&bare, &visited}) {
        EXPECT_EQ(fast.end, full->end);
        EXPECT_EQ(fast.records, full->records);
        EXPECT_EQ(fast.endingLink, full->endingLink);
        EXPECT_EQ(fast.endingPlace.recordNo, full->endingPlace.recordNo);
        EXPECT_EQ(fast.endingPlace.slot, full->endingPlace.slot);
      }
    }
  }
}

// The walk that calls its visitor in place sees what the type-erased walk
// sees, entry by entry and place by place, and ends alike, also when its
// visitor stops it at any entry; one walk's room is reused for the next.
TEST_F(HistoryChainWalk, TheInPlaceWalkSeesAndEndsAsTheFullWalk) {
  // Places are kept as pairs because std::pair has its own comparison, so two whole lists can be
  // checked at once.
  struct Seen {
    std::vector<std::string> entries;
    std::vector<std::pair<std::uint32_t, std::size_t>> places;
  };
  // Makes a visitor that writes into the given Seen by reference, so that object must outlive the
  // walk. The size is compared after the entry is added and is thus at least 1, which is why a
  // stopAt of 0 never matches.
  const auto recorder = [](Seen& into, std::size_t stopAt) {
    return [&into, stopAt](const HistoryEntry& e, const EntryPlace& p) {
      into.entries.emplace_back(e.Text());
      into.places.emplace_back(p.recordNo, p.slot);
      return into.entries.size() != stopAt;
    };
  };
  ChainWalk reused;
  for (const CraftedChain& c : CraftedChains()) {
    SCOPED_TRACE(c.name);
    t.s().core.extendFile.ReplaceContents(t.s().fs, "");
    t.s().core.extendFile.Write(1, ExtensionHeaderBytes(static_cast<std::uint32_t>(c.records.size() + 1)));
    for (std::size_t k = 0; k < c.records.size(); ++k) Record(static_cast<std::uint32_t>(k + 2), c.records[k]);
    const std::string history = RecordBuilder().History(c.history).Build().History();
    Seen all;
    // This unstopped walk tells how many entries the chain has, and with that how many stops the
    // loop below must try.
    const ChainWalk full = WalkHistoryChain(t.s().core.extendFile, history, recorder(all, 0));
    // 0 never stops; k stops at the k-th entry seen.
    for (std::size_t stopAt = 0; stopAt <= all.entries.size(); ++stopAt) {
      SCOPED_TRACE(stopAt);
      Seen typeErased, inPlace;
      const ChainWalk expected = WalkHistoryChain(t.s().core.extendFile, history, recorder(typeErased, stopAt));
      EachHistoryEntry(t.s().core.extendFile, history, reused, recorder(inPlace, stopAt));
      EXPECT_EQ(inPlace.entries, typeErased.entries);
      EXPECT_EQ(inPlace.places, typeErased.places);
      EXPECT_EQ(reused.end, expected.end);
      EXPECT_EQ(reused.records, expected.records);
      EXPECT_EQ(reused.endingLink, expected.endingLink);
      EXPECT_EQ(reused.endingPlace.recordNo, expected.endingPlace.recordNo);
      EXPECT_EQ(reused.endingPlace.slot, expected.endingPlace.slot);
      // Holds for the last entry as well: stopping there is reported as StoppedByVisitor, though
      // the chain had nothing more to give.
      if (stopAt != 0) {
        EXPECT_EQ(reused.end, ChainEnd::StoppedByVisitor);
        EXPECT_EQ(inPlace.entries.size(), stopAt);
      } else {
        EXPECT_EQ(reused.end, c.end);
        EXPECT_EQ(inPlace.entries, all.entries);
      }
    }
    // Inside a pass the linked records are read where the sweep holds them.
    const RecordFile::Sweep sweep(t.s().core.extendFile);
    Seen swept;
    const ChainWalk inSweep = EachHistoryEntry(t.s().core.extendFile, history, recorder(swept, 0));
    EXPECT_EQ(swept.entries, all.entries);
    EXPECT_EQ(inSweep.end, full.end);
    EXPECT_EQ(inSweep.records, full.records);
  }
}

}  // namespace
}  // namespace kvt
