#include "Api.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/content/data/ClassType3.h>
#include <KIVCommon2/platform/DatabaseEngine.h>

using namespace kiv;

namespace api {

void exerciseContentData(const Title& title)
{
    service<DatabaseEngine>()
        .open(title.appPath + QStringLiteral("data.kiv"), ContentPassword())
        ->execute(QStringLiteral(
            "CREATE TABLE area (id INTEGER, Title TEXT, Level INTEGER, Url TEXT);"
            "CREATE TABLE areatext (id INTEGER, pageid INTEGER, Title TEXT, Text TEXT);"
            "CREATE TABLE areamedia (id INTEGER, screenid INTEGER, mediaid INTEGER, Title TEXT, altfilename TEXT, "
            "mediatype TEXT, PageRelationship INTEGER);"
            "INSERT INTO area VALUES (4, 'Founded', NULL, 'rovers.example');"
            "INSERT INTO areatext VALUES (4, 1, 'Page', 'Text');"
            "INSERT INTO areamedia VALUES (4, 1, 2, 'Photo', NULL, 'p', 1);"));
    KIVDatabase db;
    db.start(title.appPath);
    ClassType3 content;
    const QList<typeType3> records = content.start(db, QStringLiteral("area"), QStringLiteral("areatext"),
                                                   QStringLiteral("areamedia"), QStringLiteral(".kiv"));
    check(records == QList<typeType3>{{4, QStringLiteral("Founded"), 1, QStringLiteral("rovers.example")}},
          "ClassType3::start");
    check(content.getTextPages(4) == QList<typeType3text>{{QStringLiteral("Page"), QStringLiteral("Text")}},
          "ClassType3::getTextPages");
    typeScreen screen{content.getMedia(4, 1), 1};
    check(screen.aMedia ==
              QList<typeType3media>{{QStringLiteral("Photo"), QStringLiteral("p"), QStringLiteral("0004102.kiv"), 1}},
          "ClassType3::getMedia");
}

} // namespace api
