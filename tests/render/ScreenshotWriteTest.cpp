/*
 * Makes the PNG writer fail in three ways and checks the message it returns and what is left on
 * disk. Each case runs in a forked child that sends the error text back through a pipe and its
 * result as an exit code, and the parent compares both with the table.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "tests/engine/PrefsTestSupport.h"

namespace {

// Noise does not compress: the PNG is far larger than the small limits below.
Image Noise() {
    Image image(256, 256);
    std::mt19937 random(7);
    // The alpha bytes are random too, so all 262144 bytes of the picture resist compression. The
    // fixed seed gives the same picture in each run.
    for (uint8_t& byte : image.rgba)
        byte = static_cast<uint8_t>(random());
    return image;
}

// Every way the write can fail names the file and the reason, and leaves no half picture.
TEST(ScreenshotWrite, AFailedWriteSaysWhyAndLeavesNoHalfPicture) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string path;
        rlim_t sizeLimit;  // 0: none
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a full disk", "/dev/full", 0, "cannot write /dev/full: No space left on device"},
        {"past the file-size limit", folder / "big.png", 4096,
         "cannot write " + (folder / "big.png") + ": File too large"},
        {"a folder that can't exist", "/dev/null/shot.png", 0,
         "cannot create /dev/null/shot.png: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In a child: the limit and the ignored signal stay there.
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            // By default, exceeding the size limit raises SIGXFSZ and kills the process. With the
            // signal ignored the write fails with an error code instead, which the writer can
            // report.
            signal(SIGXFSZ, SIG_IGN);
            if (c.sizeLimit) {
                const rlimit limit{c.sizeLimit, c.sizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::string error;
            const bool written = Screenshot::WritePng(Noise(), c.path, &error);
            if (write(pipeEnds[1], error.data(), error.size()) < 0) _exit(3);
            // _exit ends the child here without running the parent's exit handlers or flushing its
            // copied output buffers, and keeps it from going on with the test.
            _exit(written ? 1 : 0);
        }
        // The parent must close its own write end, or the read loop below would never see the end
        // of the pipe and would hang.
        close(pipeEnds[1]);
        std::string error;
        char chunk[256];
        for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
            error.append(chunk, static_cast<size_t>(n));
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "reported as written";
        EXPECT_EQ(error, c.said);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "big.png"));
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "only a regular file is ever removed";
}

}  // namespace
