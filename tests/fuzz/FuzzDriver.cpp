// Runs a fuzz body without libFuzzer: every file of a corpus folder, then a fixed number of
// mutations of them (byte flips, inserted dictionary tokens, deleted and repeated ranges, splices),
// from a fixed seed so that a failure can be reproduced.
// Usage: <driver> <corpus folder> <mutations> [seed] [dictionary words...]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the fuzz body that is linked with this driver; the C linkage has to match on both
// sides.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// Bounds the mutated inputs only; corpus files run at their full size.
constexpr std::size_t kMaxInput = 1 << 16;

// The result is ignored because a body reports a failure by aborting the process. For an empty
// input the data pointer may be null, with size 0.
void Run(const Input& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

// Applies one to eight steps to a copy of a random corpus entry, so the corpus itself stays
// unchanged. All choices draw from one generator: an added or reordered pick changes every later
// input of the same seed.
Input Mutate(const std::vector<Input>& corpus, const std::vector<std::string>& words, std::mt19937& random)
{
    // Gives 0 to n - 1. n must be at least 1, since 0 would wrap to the largest size, which is why
    // empty containers are tested before each call.
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    Input input = corpus[pick(corpus.size())];
    const int steps = 1 + static_cast<int>(pick(8));
    for (int s = 0; s < steps; ++s) {
        // May equal the size, so that insertions can also append; the steps that need a byte at
        // this place test for it.
        const std::size_t at = input.empty() ? 0 : pick(input.size() + 1);
        switch (pick(6)) {
        case 0:
            if (!input.empty())
                input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(pick(256)));
            break;
        case 2:
            if (!words.empty()) {
                const std::string& word = words[pick(words.size())];
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), word.begin(), word.end());
            }
            break;
        case 3:
            if (at < input.size())
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), at + 1 + pick(16))));
            break;
        case 4: {
            // Repeating a range builds deep nesting and long chains.
            if (at >= input.size())
                break;
            // Has to be a copy, because inserting into the input can move its storage and
            // invalidate iterators into it.
            const Input range(input.begin() + static_cast<std::ptrdiff_t>(at),
                              input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), at + 1 + pick(8))));
            for (std::size_t copies = 1 + pick(300); copies > 0 && input.size() + range.size() < kMaxInput; --copies)
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), range.begin(), range.end());
            break;
        }
        // Splice: keeps the first bytes up to the chosen place and appends the tail of another
        // entry, possibly the same one.
        default: {
            const Input& other = corpus[pick(corpus.size())];
            input.resize(std::min(input.size(), at));
            input.insert(input.end(),
                         other.begin() + static_cast<std::ptrdiff_t>(other.empty() ? 0 : pick(other.size())),
                         other.end());
        }
        }
        if (input.size() > kMaxInput)
            input.resize(kMaxInput);
    }
    return input;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <mutations> [seed] [words...]\n", argv[0]);
        return 2;
    }
    std::vector<Input> corpus;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream file(entry.path(), std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // One empty input keeps the corpus usable for Mutate, which picks from it without a test.
    if (corpus.empty())
        corpus.emplace_back();
    const long mutations = std::strtol(argv[2], nullptr, 10);
    std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1u);
    // Words start at the fifth argument, after the seed. With argc 3 or 4 both ends of the range
    // coincide and the list is empty; with argc 6 it holds argv[4] and argv[5].
    const std::vector<std::string> words(argv + std::min(argc, 4), argv + argc);

    for (const Input& input : corpus)
        Run(input);
    for (long i = 0; i < mutations; ++i)
        Run(Mutate(corpus, words, random));
    // Reached only if no body aborted.
    std::printf("%zu corpus inputs and %ld mutations ran clean\n", corpus.size(), mutations);
    return 0;
}
