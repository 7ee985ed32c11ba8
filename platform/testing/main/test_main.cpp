// The main of every test binary: GoogleTest's, and a failure recorded in a vb::Err that
// nobody looked at, or that production code cleared without shown or dismissed, stops the
// test, naming where it was raised, where it was cleared and the stack that dropped it.
// A clear written in a test's own file (a file under a tests folder of the source tree) is the
// test's check done (it asserted the code before), so it is not reported.
// With AMB_UNREAD_ERRORS=print in the environment the same is printed and the test goes on
// (to list every unread failure of a run at once).

#include "platform/vb/error.h"
#include "platform/vb/write_order.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// Present when the binary is built with a sanitizer.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

// The place's file inside the source tree ("" when it lies outside), however the compiler was
// given it: absolute, or relative to the folder it ran in (ccache's base folder makes the paths
// relative; Ninja runs in the build folder, other generators deeper down). Only this part is
// looked at, so a folder named "tests" above the tree does not make every file a test's.
std::string inSourceTree(std::string_view file)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(AMB_SOURCE_ROOT).lexically_normal();
    auto under = [&root](const fs::path& p) -> std::string {
        const fs::path rel = p.lexically_normal().lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..")
            return {};
        return rel.generic_string();
    };
    const fs::path given{std::string(file)};
    if (given.is_absolute())
        return under(given);
    if (std::string inside = under(fs::path(AMB_BUILD_ROOT) / given); !inside.empty())
        return inside;
    // Relative to a folder inside the tree: what follows the steps up.
    fs::path rest;
    bool leading = true;
    for (const fs::path& part : given.lexically_normal()) {
        if (leading && (part == ".." || part == "."))
            continue;
        leading = false;
        rest /= part;
    }
    return rest.generic_string();
}

bool inTestFile(std::string_view path)
{
    const std::string file = inSourceTree(path);
    return file.compare(0, 6, "tests/") == 0 || file.find("/tests/") != std::string::npos;
}

void stopOnUnreadError(const vb::Err& err)
{
    const vb::SourcePlace& cleared = err.droppedAt();
    if (cleared.line() != 0 && inTestFile(cleared.file_name()))
        return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test)
        std::fprintf(stderr, "In test %s.%s:\n", test->test_suite_name(), test->name());
    const vb::SourcePlace& at = err.raisedAt();
    std::fprintf(stderr, "%s:%u: error %d (%s) on file \"%s\" record %ld, raised in %s, ",
                 at.file_name(), static_cast<unsigned>(at.line()), err.number(),
                 err.description().c_str(), err.file().c_str(), err.record(), at.function_name());
    if (cleared.line() == 0)
        std::fprintf(stderr, "was never looked at\n");
    else
        std::fprintf(stderr,
                     "was cleared without its reason at %s:%u in %s (say it, or dismiss it "
                     "naming why it does not matter)\n",
                     cleared.file_name(), static_cast<unsigned>(cleared.line()),
                     cleared.function_name());
    if (__sanitizer_print_stack_trace)
        __sanitizer_print_stack_trace();
    std::fflush(stderr);
    const char* mode = std::getenv("AMB_UNREAD_ERRORS");
    if (mode == nullptr || std::string_view(mode) != "print")
        std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    vb::setUnreadErrorHandler(stopOnUnreadError);
    // The tests wait for no disk: those of the order of the writes switch the flushes on.
    vb::setFlushes(false);
    return RUN_ALL_TESTS();
}
