// Reading what the Flash player page needs of a movie from its header:
// uncompressed and zlib-compressed movies, and files that are no movie.
#include "platform/ruffle/SwfHeader.h"

#include "support/TestFiles.h"
#include "swf/NumberedMovie.h"
#include "swf/SwfWriter.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using ruffle::SwfHeader;

class SwfHeaderTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString path = folder_.filePath(QStringLiteral("movie%1.kiv").arg(++files_));
        writeTestFile(path, bytes);
        return path;
    }

    QTemporaryDir folder_;
    int files_ = 0;
};

// The same movie compressed as Flash 6 and later may: "CWS", the length
// uncompressed, then the rest as a zlib stream.
QByteArray compressed(const QByteArray& movie)
{
    // qCompress puts the length in front, big-endian; the stream follows.
    return "CWS" + movie.mid(3, 5) + qCompress(movie.mid(8)).mid(4);
}

TEST_F(SwfHeaderTest, ReadsTheStageTheRateTheFramesAndTheBackground)
{
    swf::NumberedMovie movie;
    movie.frames = 37;
    movie.stage = {550, 400};
    movie.framesPerSecond = 12.5;
    movie.background = QColor(10, 200, 30);
    for (const QByteArray& bytes : {movie.movie(), compressed(movie.movie())}) {
        const std::optional<SwfHeader> header = SwfHeader::read(write(bytes));
        ASSERT_TRUE(header) << bytes.left(3).toStdString();
        EXPECT_EQ(header->stage, QSize(550, 400));
        EXPECT_EQ(header->framesPerSecond, 12.5);
        EXPECT_EQ(header->frames, 37);
        EXPECT_EQ(header->background, QColor(10, 200, 30));
        EXPECT_FALSE(header->actionScript3);
    }
}

TEST_F(SwfHeaderTest, AMovieWithoutABackgroundIsWhiteAndActionScript3IsSeen)
{
    QByteArray movie = swf::SwfWriter(9, {80, 60}, 24).movie();
    std::optional<SwfHeader> header = SwfHeader::read(write(movie));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->background, QColor(Qt::white));
    EXPECT_FALSE(header->actionScript3);
    movie[movie.indexOf("\x44\x11") + 2] = 0x08; // FileAttributes: ActionScript 3
    header = SwfHeader::read(write(movie));
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->actionScript3);
}

TEST_F(SwfHeaderTest, FilesThatAreNoMovieHaveNoHeader)
{
    const QByteArray movie = swf::NumberedMovie().movie();
    QByteArray lzma = movie;
    lzma[0] = 'Z';
    QByteArray hugeLength = movie;
    qToLittleEndian(quint32(0xFFFFFFF0), hugeLength.data() + 4);
    QByteArray badStream = compressed(movie);
    badStream.truncate(12);
    const std::pair<const char*, QByteArray> files[] = {
        {"empty", {}},
        {"text", "<html>not a movie</html>"},
        {"header only", movie.left(8)},
        {"stage cut short", movie.left(10)},
        {"LZMA", lzma},
        {"absurd length", hugeLength},
        {"broken zlib stream", badStream},
        {"empty stage", swf::SwfWriter(6, {0, 0}, 12).movie()},
    };
    for (const auto& [what, bytes] : files)
        EXPECT_FALSE(SwfHeader::read(write(bytes))) << what;
    EXPECT_FALSE(SwfHeader::read(folder_.filePath(QStringLiteral("missing.kiv"))));
    EXPECT_FALSE(SwfHeader::read(folder_.path())) << "a folder";
}

} // namespace
} // namespace kiv::test
