// The best-waves record reads back only what the lobby can show, whatever the save holds.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/prefs/Preferences.h"
#include "game/economy/BestWaves.h"
#include "game/economy/EncryptedPrefs.h"
#include "support/TempDir.h"

namespace {

using game::BestWaves;
using game::EncryptedPrefs;

// Puts raw numbers under the BestWaves key and checks that Get brings them into the range 0 to
// kMaxShown, then that Record keeps to the same upper limit. Each test has its own preferences in
// a temporary folder.
class BestWavesTest : public ::testing::Test {
protected:
    void SetUp() override { EncryptedPrefs::Configure(&prefs, "abcdefghijklmnop"); }
    void TearDown() override { EncryptedPrefs::Unconfigure(); }

    testing_support::TempDir dir{"cogwork-best"};
    engine::Preferences prefs{dir / "prefs.json"};
};

TEST_F(BestWavesTest, StoredValuesAreClampedToWhatCanBeShown) {
    struct Case {
        int stored;
        int read;
    };
    // Values beyond either end of the range, nearby and extreme, and 37 inside it, which must come
    // back unchanged.
    for (Case c : {Case{INT_MAX, BestWaves::kMaxShown}, Case{BestWaves::kMaxShown + 1, BestWaves::kMaxShown},
                   Case{-5, 0}, Case{INT_MIN, 0}, Case{37, 37}}) {
        SCOPED_TRACE(c.stored);
        EncryptedPrefs::SetEncryptedInt(BestWaves::kKey, c.stored);
        EXPECT_EQ(BestWaves::Get(), c.read);
    }
}

TEST_F(BestWavesTest, ARecordPastTheLimitIsKeptAtTheLimit) {
    EXPECT_TRUE(BestWaves::Record(INT_MAX));
    EXPECT_EQ(BestWaves::Get(), BestWaves::kMaxShown);
    // Compared unclamped, INT_MAX would beat the stored kMaxShown every time and be announced as a
    // new best again.
    EXPECT_FALSE(BestWaves::Record(INT_MAX)) << "no new best at the limit";
}

}  // namespace
