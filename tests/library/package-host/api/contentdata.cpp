#include "Api.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/content/data/ClassType3.h>

using namespace kiv;

namespace api {

void exerciseContentData(const Title& title)
{
    KIVDatabase db;
    db.start(title.appPath);
    ClassType3 content;
    const QList<typeType3> records = content.start(db, QStringLiteral("area"), QStringLiteral("areatext"),
                                                   QStringLiteral("areamedia"), QStringLiteral(".kiv"));
    check(records.size() == 2 &&
              records.first() == typeType3{4, QStringLiteral("Founded"), 1, QStringLiteral("rovers.example")},
          "ClassType3::start");
    check(content.getTextPages(4) == QList<typeType3text>{{QStringLiteral("Page"), QStringLiteral("Text")}},
          "ClassType3::getTextPages");
    typeScreen screen{content.getMedia(4, 1), 1};
    check(screen.aMedia ==
              QList<typeType3media>{{QStringLiteral("Photo"), QStringLiteral("p"), QStringLiteral("0004102.kiv"), 1}},
          "ClassType3::getMedia");
}

} // namespace api
