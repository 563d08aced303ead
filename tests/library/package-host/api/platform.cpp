#include "Api.h"

#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/platform/Criteria.h>
#include <KIVCommon2/platform/DatabaseEngine.h>
#include <KIVCommon2/platform/DocumentOpener.h>
#include <KIVCommon2/platform/Drives.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/MessagePresenter.h>
#include <KIVCommon2/platform/QueryDef.h>
#include <KIVCommon2/platform/Recordset.h>
#include <KIVCommon2/platform/Service.h>
#include <KIVCommon2/platform/SettingsStore.h>
#include <KIVCommon2/platform/SoundDevice.h>
#include <KIVCommon2/platform/fake/FakeDocumentOpener.h>
#include <KIVCommon2/platform/fake/FakeDrives.h>
#include <KIVCommon2/platform/fake/FakeSoundSystem.h>

#include <QDialog>
#include <QMenu>
#include <QUrl>

using namespace kiv;

namespace api {
namespace {

void exerciseErrors()
{
    const KivError standard = KivError::standard(ErrNoCurrentRecord);
    check(standard.number() == 3021 && !standard.description().isEmpty(), "KivError::standard");
    const KivError own(ErrTypeMismatch, QStringLiteral("Type mismatch"));
    check(own.number() == 13 && QString::fromUtf8(own.what()) == own.description(), "KivError");
}

void exerciseSettings()
{
    SettingsStore& store = service<SettingsStore>();
    const QString key = QStringLiteral("Software\\Orvane Darive\\API Host");
    check(bool(store.writeText(SettingsRoot::User, key, QStringLiteral("Text"), QStringLiteral("value"))), "writeText");
    const SettingsWriteResult written = store.writeNumber(SettingsRoot::Machine, key, QStringLiteral("Number"), 42);
    check(bool(written) && !written.failure, "writeNumber");
    check(store.read(SettingsRoot::Machine, key, QStringLiteral("Number")) == QStringLiteral("42"), "read");
    check(!store.list(SettingsRoot::User, key).isEmpty(), "list");
    check(store.remove(SettingsRoot::User, key, QStringLiteral("Text")), "remove");
}

void exerciseDatabase(const Title& title)
{
    DatabaseEngine& engine = service<DatabaseEngine>();
    const QString scratch = title.appPath + QStringLiteral("scratch.kiv");
    {
        auto created = engine.create(scratch, QStringLiteral("secret"));
        created->execute(QStringLiteral("CREATE TABLE ") + quoteIdentifier(QStringLiteral("Order Details")) +
                         QStringLiteral(" (id INTEGER, name TEXT)"));
        created->execute(QStringLiteral("INSERT INTO \"Order Details\" VALUES (?, ?), (?, ?)"),
                         {1, QStringLiteral("one"), 2, QStringLiteral("two")});
        created->execute(QStringLiteral("CREATE TABLE kiv_querydefs (name TEXT, sql TEXT, parameters TEXT)"));
        created->execute(QStringLiteral("INSERT INTO kiv_querydefs VALUES (?, ?, ?)"),
                         {QStringLiteral("byId"), QStringLiteral("SELECT name FROM \"Order Details\" WHERE id = ?1"),
                          QStringLiteral("[{\"name\": \"[wanted]\", \"type\": \"long\"}]")});
        created->close();
    }
    engine.prepare(scratch, QStringLiteral("secret"));
    auto db = engine.open(scratch, QStringLiteral("secret"));
    check(db->filePath() == scratch, "filePath");
    check(db->tableNames().contains(QStringLiteral("Order Details")), "tableNames");
    check(db->tableFieldNames(QStringLiteral("Order Details")).size() == 2, "tableFieldNames");
    int visited = 0;
    db->forEachRow(QStringLiteral("SELECT id FROM \"Order Details\" WHERE id > ?"), {1},
                   [&visited](const QVariant* cells) { visited += cells[0].toInt(); });
    check(visited == 2, "forEachRow");

    std::unique_ptr<Recordset> rs = db->openRecordset(QStringLiteral("SELECT * FROM \"Order Details\" ORDER BY id"));
    check(rs->recordCount() == 2 && !rs->isEOF() && !rs->isBOF(), "recordCount");
    rs->moveLast();
    rs->movePrevious();
    rs->moveNext();
    rs->moveFirst();
    rs->setAbsolutePosition(1);
    check(rs->absolutePosition() == 1, "absolutePosition");
    check(rs->field(QStringLiteral("NAME")).toString() == QStringLiteral("two") && rs->field(0).toInt() == 2, "field");
    check(rs->fieldNames().size() == 2 && rs->fieldIndex(QStringLiteral("id")) == 0 &&
              rs->requireFieldIndex(QStringLiteral("name")) == 1 && rs->valueAt(0, 0).toInt() == 1,
          "fieldNames");
    const Criteria one = Criteria::equals(QStringLiteral("id"), 1);
    const Criteria named = Criteria::compare(QStringLiteral("name"), Criteria::Op::Like, QStringLiteral("t*"));
    rs->findFirst(one || named);
    rs->findNext(!Criteria::isNull(QStringLiteral("name")) && named);
    rs->findPrevious(one);
    rs->findLast(one);
    check(!rs->noMatch() && one.matches(*rs, 0), "find");
    check(compareValues(1, 2) == -1, "compareValues");
    rs->close();

    QueryDef query = db->queryDef(QStringLiteral("byId"));
    check(query.name() == QStringLiteral("byId") && !query.sql().isEmpty() && query.parameters().size() == 1,
          "queryDef");
    query.setParameter(QStringLiteral("[wanted]"), 2);
    check(query.openRecordset()->field(0).toString() == QStringLiteral("two"), "QueryDef::openRecordset");
    const QueryDef own(nullptr, QStringLiteral("none"), QString(), {});
    check(own.parameters().isEmpty(), "QueryDef");
    db->close();
}

void exerciseSoundDevice(const Title& title)
{
    check(installedService<SoundSystem>() != nullptr, "installedService");
    auto* fake = static_cast<fake::FakeSoundSystem*>(installedService<SoundSystem>());
    SoundSystem& system = service<SoundSystem>();
    check(system.outputDeviceCount() == 1, "outputDeviceCount");
    check(system.fileProblem(title.appPath + QStringLiteral("sound/fx/g1_s03.kiv")).isEmpty(), "fileProblem");
    std::unique_ptr<SoundDevice> device = system.openDevice();
    std::unique_ptr<SoundBuffer> buffer =
        device->load(title.appPath + QStringLiteral("sound/fx/g1_s03.kiv"), SoundBufferOptions{});
    check(buffer != nullptr, "load");
    buffer->setVolume(-600);
    buffer->play(false);
    fake->advance(10);
    check(buffer->status() == SoundBuffer::PlayingOnce && buffer->position() > 0, "status");
    buffer->stop();
    fake->followRealTime();
    check(fake->now() >= 10 && !fake->buffers().empty() &&
              !fake->buffersOf(title.appPath + QStringLiteral("sound/fx/g1_s03.kiv")).empty(),
          "buffers");
}

void exerciseServices()
{
    fake::FakeDrives drives;
    drives.drives.append({QStringLiteral("/media/disc/"), QStringLiteral("DISC2")});
    {
        ScopedService<Drives> installed(drives);
        check(service<Drives>().opticalDriveRoots() == QStringList{QStringLiteral("/media/disc/")}, "Drives");
        check(service<Drives>().volumeLabel(QStringLiteral("/media/disc/")) == QStringLiteral("DISC2"), "volumeLabel");
    }
    fake::FakeDocumentOpener opener;
    installService<DocumentOpener>(&opener);
    check(service<DocumentOpener>().open(QUrl(QStringLiteral("https://example.org/"))) == 0 &&
              opener.opened.size() == 1,
          "DocumentOpener");
    installService<DocumentOpener>(nullptr);

    MessagePresenter& presenter = service<MessagePresenter>();
    check(presenter.showMessage({QStringLiteral("Title"), QStringLiteral("Text")}) == MessageAnswer::Ok, "showMessage");
    QDialog dialog;
    presenter.showModal(dialog);
    QMenu menu;
    menu.addAction(QStringLiteral("Entry"));
    check(presenter.showPopupMenu(menu, {0, 0}) != nullptr, "showPopupMenu");
}

} // namespace

void exercisePlatform(const Title& title)
{
    exerciseErrors();
    exerciseSettings();
    exerciseDatabase(title);
    exerciseSoundDevice(title);
    exerciseServices();
}

} // namespace api
