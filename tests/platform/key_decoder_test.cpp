// Keys in the bytes a terminal sends, with xterm's sequences and the forms of tmux:
// whole sequences, sequences cut between reads, ESC alone or before a character,
// UTF-8 characters and bytes that are none.
#include "platform/os/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::os::KeyDecoder;
using platform::os::TerminalKey;
using platform::os::TypedKey;

TypedKey ch(wchar_t c) {
    return {TerminalKey::character, c};
}
TypedKey key(TerminalKey k) {
    return {k, 0};
}

class KeyDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The terminal module runs under a UTF-8 character set.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        keys.name("\033OA", TerminalKey::up);
        keys.name("\033OH", TerminalKey::home);
        keys.name("\033[1~", TerminalKey::home);
        keys.name("\033[11~", TerminalKey::f1);
        keys.name("\033OM", TerminalKey::keypad_enter);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

    // Every key of bytes fed at once; with the escape delay passed at the end.
    std::vector<TypedKey> all(const std::string &bytes) {
        keys.feed(bytes);
        std::vector<TypedKey> found;
        while (auto k = keys.next(false)) found.push_back(*k);
        while (keys.holds())
            if (auto k = keys.next(true)) found.push_back(*k);
        return found;
    }

    KeyDecoder keys;
};

TEST_F(KeyDecoderTest, BytesBecomeKeys) {
    const struct {
        std::string bytes;
        std::vector<TypedKey> expected;
    } cases[] = {
        {"a", {ch('a')}},
        {"\033OA\033OA", {key(TerminalKey::up), key(TerminalKey::up)}},
        {"x\033[1~y", {ch('x'), key(TerminalKey::home), ch('y')}},
        {"\033[11~", {key(TerminalKey::f1)}},
        {"\033OM", {key(TerminalKey::keypad_enter)}},
        // ESC alone, and ESC before what begins no sequence (Alt-x).
        {"\033", {ch(27)}},
        {"\033x", {ch(27), ch('x')}},
        // The beginning of a sequence and no more: its characters, once the delay is over.
        {"\033[1", {ch(27), ch('['), ch('1')}},
        {"\xC3\x84\xC3\x9F", {ch(L'Ä'), ch(L'ß')}},
        // A byte that is no character is passed over, a cut one at the end dropped.
        {"\xFFz\xC3", {ch('z')}},
        {std::string("\0q", 2), {ch(0), ch('q')}},
    };
    for (const auto &c : cases) EXPECT_EQ(all(c.bytes), c.expected) << c.bytes;
}

TEST_F(KeyDecoderTest, SequenceCutBetweenReadsWaitsForItsRest) {
    keys.feed("\033[");
    EXPECT_EQ(keys.next(false), std::nullopt);
    EXPECT_TRUE(keys.holds());
    keys.feed("1~");
    EXPECT_EQ(keys.next(false), key(TerminalKey::home));
    keys.feed("\xC3");
    EXPECT_EQ(keys.next(false), std::nullopt);
    keys.feed("\xA9");
    EXPECT_EQ(keys.next(false), ch(L'é'));
    EXPECT_FALSE(keys.holds());
}

// However the bytes are cut between reads (the delay never passing between them),
// the keys are those of the bytes read at once.
TEST_F(KeyDecoderTest, CutsBetweenReadsChangeNoKey) {
    const std::string pieces[] = {"\033", "O", "A", "[", "1", "~", "x", "\xC3", "\x84", "M"};
    std::mt19937 random(20261226);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        for (int n = random() % 12; n > 0; --n) bytes += pieces[random() % std::size(pieces)];
        KeyDecoder cut = keys;
        std::vector<TypedKey> found;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t length = 1 + random() % 3;
            cut.feed(std::string_view(bytes).substr(at, length));
            at += length;
            while (auto k = cut.next(false)) found.push_back(*k);
        }
        while (cut.holds())
            if (auto k = cut.next(true)) found.push_back(*k);
        ASSERT_EQ(found, all(bytes)) << round << " " << ::testing::PrintToString(bytes);
    }
}

TEST_F(KeyDecoderTest, FirstNameOfASequenceStays) {
    keys.name("\033OA", TerminalKey::down);
    keys.name("", TerminalKey::down);
    EXPECT_TRUE(keys.names("\033OA"));
    EXPECT_FALSE(keys.names("\033OB"));
    EXPECT_EQ(all("\033OA"), std::vector<TypedKey>{key(TerminalKey::up)});
}

} // namespace
