/*
 * Checks how the print room finds its background pictures: the files of a folder, the path of the
 * smaller copy in the preview folder beside a picture, and the caption shown for it. Captions are
 * looked up in a printcenter table that the test creates in a temporary title, with the file name
 * as the fallback. The path tests work on text alone and need no files.
 */
#include "print/PrintBackgrounds.h"

#include "platform/Recordset.h"
#include "support/KivTest.h"
#include "support/TestFiles.h"
#include "support/TestTitle.h"

#include <QDir>

namespace kiv::test {
namespace {

class PrintBackgroundsTest : public KivTest {};

TEST_F(PrintBackgroundsTest, FilesAreListedByNameWithoutFoldersOrHiddenFiles)
{
    const QString folder = tempPath(QStringLiteral("CalPort"));
    // The mixed case shows that capitals sort before small letters, so C_crest precedes a_pitch.
    // The file in preview has the name of a listed one and would appear twice if subfolders were
    // searched.
    for (const char* name : {"b_stand.kiv", "a_pitch.kiv", "C_crest.kiv", ".hidden.kiv", "preview/a_pitch.kiv"})
        ASSERT_TRUE(writeTestFile(folder + QLatin1Char('/') + QLatin1String(name), "picture"));
    EXPECT_EQ(BackgroundFiles(folder),
              QStringList({folder + QStringLiteral("/C_crest.kiv"), folder + QStringLiteral("/a_pitch.kiv"),
                           folder + QStringLiteral("/b_stand.kiv")}));
    EXPECT_TRUE(BackgroundFiles(tempPath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(PrintBackgroundsTest, ThePreviewCopyIsFoundWhicheverSeparatorThePathUses)
{
    EXPECT_EQ(PreviewCopyPath(QStringLiteral("C:\\title\\print\\CalPort\\pitch.kiv")),
              QStringLiteral("C:\\title\\print\\CalPort\\preview\\pitch.kiv"));
    EXPECT_EQ(PreviewCopyPath(QStringLiteral("/media/cdrom/print/CalPort/pitch.kiv")),
              QStringLiteral("/media/cdrom/print/CalPort/preview/pitch.kiv"));
    // Here the slash and the backslash both occur, and the later one decides both where "preview"
    // goes and which separator follows it. A path without either comes back unchanged.
    EXPECT_EQ(PreviewCopyPath(QStringLiteral("/home/fan/my\\photo.jpg")),
              QStringLiteral("/home/fan/my\\preview\\photo.jpg"))
        << "the last separator of either kind";
    EXPECT_EQ(PreviewCopyPath(QStringLiteral("pitch.kiv")), QStringLiteral("pitch.kiv"));
    EXPECT_EQ(PreviewCopyPath(QString()), QString());
}

TEST_F(PrintBackgroundsTest, CaptionsComeFromTheLanguagesColumnElseTheNameUpToItsFirstDot)
{
    TestTitle title(tempPath(QStringLiteral("title")));
    title.execute(QStringLiteral("CREATE TABLE printcenter (directoryname TEXT COLLATE NOCASE, filename TEXT COLLATE "
                                 "NOCASE, English TEXT, Deutsch TEXT)"));
    title.execute(QStringLiteral("INSERT INTO printcenter VALUES ('CalPort', 'pitch.kiv', 'The pitch', NULL)"));
    title.execute(QStringLiteral("INSERT INTO printcenter VALUES ('CalPort', 'crest.kiv', 'The crest', '')"));
    // One recordset serves all the cases, so each lookup must find its row wherever the previous
    // one left the cursor.
    auto rows = title.db().openRecordset(QStringLiteral("SELECT * FROM printcenter"));
    const struct {
        const char* language;
        const char* file;
        const char* caption;
    } cases[] = {
        {"English", "pitch.kiv", "The pitch"},
        {"english", "crest.kiv", "The crest"}, // columns are found without regard to case
        {"English", "PITCH.KIV", "The pitch"}, // as the engine compares names
        {"Deutsch", "pitch.kiv", "pitch"},     // no value
        {"Deutsch", "crest.kiv", "crest"},     // an empty value
        {"Francais", "pitch.kiv", "pitch"},    // no such column
        {"", "pitch.kiv", "pitch"},            // no language set
        {"English", "club.crest.kiv", "club"}, // no row: both last parts go
        {"English", "stand", "stand"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackgroundCaption(rows.get(), QLatin1String(c.language), QLatin1String(c.file)),
                  QLatin1String(c.caption))
            << c.language << " " << c.file;
    // Without a recordset the caption still comes from the file name, so a title lacking the table
    // needs no special handling by the caller.
    EXPECT_EQ(BackgroundCaption(nullptr, QStringLiteral("English"), QStringLiteral("pitch.kiv")),
              QStringLiteral("pitch"));

    // This recordset has the language column but not the file names, so no row can be matched; the
    // result must be the name, not the first row's caption.
    auto withoutNames = title.db().openRecordset(QStringLiteral("SELECT English FROM printcenter"));
    EXPECT_EQ(BackgroundCaption(withoutNames.get(), QStringLiteral("English"), QStringLiteral("pitch.kiv")),
              QStringLiteral("pitch"));
}

} // namespace
} // namespace kiv::test
