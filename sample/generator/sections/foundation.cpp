// The title's identity, its texts for the lookup demo, and its settings key.
#include "generator/SampleTitleWriter.h"

namespace kiv::sample {
namespace {

// Stores three settings and three texts, each under an id of its own, when the writer runs the
// section. The settings are strings too: the team id is the text 1, not a number. No call depends
// on another.
const SampleSection::Registration foundation{
    QStringLiteral("foundation"), [](SampleTitleWriter& w) {
        w.addData(QStringLiteral("registrypath"), QStringLiteral("Software\\Orvane Darive\\Sample Rovers"));
        w.addData(QStringLiteral("teamid"), QStringLiteral("1"));
        w.addData(QStringLiteral("team_name"), QStringLiteral("Sample Rovers"));
        w.addText(QStringLiteral("sample_title"), QStringLiteral("Sample Rovers: the official multimedia guide"));
        // The %1 is stored as it stands, and the \r\n breaks the line there.
        w.addText(QStringLiteral("sample_welcome"),
                  QStringLiteral("Welcome to the %1 guide.\r\nEvery text on these screens comes from the title's own "
                                 "content database, looked up by its id."));
        w.addText(QStringLiteral("sample_long"),
                  QStringLiteral("The Rovers were founded in 1889 by the workers of the town's rope factory, and have "
                                 "played in red and black ever since."));
    }};

} // namespace
} // namespace kiv::sample
