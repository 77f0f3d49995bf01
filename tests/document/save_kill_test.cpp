// Saving a large document while the process is killed at random moments: the target must always be the
// complete old file or the complete new one, and what a killed save left goes with the next save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <random>

#include "document/document.h"
#include "document/files/document_file.h"
#include "platform/core/safe_writer.h"
#include "platform/testing/test_services.h"

namespace pleko {
namespace {

// About size bytes of outline text; marker makes two texts differ on every line.
std::string outline(size_t size, char marker) {
    std::string text;
    text.reserve(size + 64);
    for (int k = 0; text.size() < size; ++k) {
        if (k > 0) text += k % 7 ? "1\t\n" : "\t\n";
        text += "item ";
        text += marker;
        text += std::to_string(k);
        text += " some words of text for the item body\n";
    }
    return text;
}

class NoSync : public plat::FileSystemOps {
public:
    int fsync(int) override { return 0; }
};

std::string fileBytes(const QString& path) {
    std::string out;
    int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0) return "<missing>";
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        for (ssize_t got; done < out.size() && (got = ::read(fd, out.data() + done, out.size() - done)) > 0;)
            done += static_cast<size_t>(got);
        out.resize(done);
    }
    ::close(fd);
    return out;
}

// What the folder holds besides the target: the temporaries killed saves left.
QStringList leftBeside(const QString& folder, const QString& target) {
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(target);
    return left;
}

TEST(SaveUnderKill, TargetIsAlwaysTheWholeOldOrNewFileAndLeftTemporariesGoWithTheNextSave) {
    plat::testing::TestServices services;
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/big.plk");
    Document first;
    Document second;
    first.documentBuffer().readBytes(outline(6u << 20, 'a'));
    second.documentBuffer().readBytes(outline(6u << 20 | 300000u, 'b'));
    const std::string firstBytes = first.documentBuffer().toBytes();
    const std::string secondBytes = second.documentBuffer().toBytes();
    ASSERT_TRUE(plat::writeFileSafely(target, firstBytes));

    // The kill moments spread over about three saves (a child's save also waits for its fsync), so some
    // land between saves and most inside one. One save is timed once to size that span.
    QElapsedTimer clock;
    clock.start();
    {
        NoSync noSync;
        plat::ScopedFileSystemOps guard(noSync);
        ASSERT_EQ(saveDocumentAs(second, target), SaveOutcome::Saved);
        ASSERT_EQ(saveDocumentAs(first, target), SaveOutcome::Saved);
    }
    const int64_t saveUs = std::max<int64_t>(clock.nsecsElapsed() / 2000, 1000);
    std::mt19937 rng(20240613);
    constexpr int ROUNDS = 40;
    int sawFirst = 0;
    int sawSecond = 0;
    int roundsWithLeftovers = 0;
    for (int round = 1; round <= ROUNDS; ++round) {
        // Every fourth child syncs for real; the others skip fsync, which a killed process does not
        // need (its writes are in the page cache).
        const bool realSync = round % 4 == 1;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Child: save the two texts in turn until killed.
            NoSync noSync;
            std::optional<plat::ScopedFileSystemOps> guard;
            if (!realSync) guard.emplace(noSync);
            for (int i = 0;; ++i) saveDocumentAs(i % 2 ? first : second, target);
            _exit(0);
        }
        const int64_t span = (realSync ? 4 : 3) * saveUs;
        usleep(static_cast<useconds_t>(rng() % static_cast<uint32_t>(span)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string now = fileBytes(target);
        if (now == firstBytes) {
            ++sawFirst;
        } else if (now == secondBytes) {
            ++sawSecond;
        } else {
            FAIL() << "round " << round << ": the target holds " << now.size() << " bytes of neither file";
        }
        // A save killed halfway leaves its temporary; the next successful save of the file removes it.
        if (!leftBeside(dir.path(), QStringLiteral("big.plk")).isEmpty()) ++roundsWithLeftovers;
        NoSync noSync;
        plat::ScopedFileSystemOps guard(noSync);
        ASSERT_EQ(saveDocumentAs(round % 2 ? first : second, target), SaveOutcome::Saved);
        ASSERT_EQ(leftBeside(dir.path(), QStringLiteral("big.plk")), QStringList()) << "round " << round;
    }
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    EXPECT_GT(roundsWithLeftovers, 0);
    std::printf("one save %lld ms; %d kills: %d times the first file, %d times the second, %d left a temporary\n",
                static_cast<long long>(saveUs / 1000), ROUNDS, sawFirst, sawSecond, roundsWithLeftovers);
}

}  // namespace
}  // namespace pleko
