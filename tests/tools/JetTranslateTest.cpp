#include "JetExpression.h"
#include "JetQuery.h"

#include "platform/DatabaseEngine.h"
#include "platform/QueryDef.h"
#include "support/KivTest.h"

#include <gtest/gtest.h>

using namespace kiv;
using namespace kiv::jet;

TEST(JetExpression, TranslatesTheJetSyntaxTitlesUse)
{
    const struct {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"[Asset Items].[Asset No]", "\"Asset Items\".\"Asset No\""},
        {"[Order Details].Qty*2", "\"Order Details\".\"Qty\"*2"},
        // & treats null as empty text.
        {"[name] & \" \" & [first]", "ifnull(\"name\", '') || ifnull(' ', '') || ifnull(\"first\", '')"},
        {"[a]=\"x\" & ([b]+1) Or Trim([c])&[d]",
         "\"a\"=ifnull('x', '') || ifnull((\"b\"+1), '') OR ifnull(trim(\"c\"), '')||ifnull(\"d\", '')"},
        {"[x]=\"it's \"\"quoted\"\"\"", "\"x\"='it''s \"quoted\"'"},
        {"[d] >= #12/31/1999# And [d] < #2000-01-02 10:30:00#",
         "\"d\" >= '1999-12-31 00:00:00' AND \"d\" < '2000-01-02 10:30:00'"},
        {"[t] = #10:15:00 PM#", "\"t\" = '1899-12-30 22:15:00'"},
        {"[shown]=True Or [hidden]=False", "\"shown\"=1 OR \"hidden\"=0"},
        {"[n] Mod 2", "\"n\" % 2"},
        {"[name] Like \"Sm?th*\"", "\"name\" LIKE 'Sm_th%'"},
        {"[code] Not Like \"100[%]*\"", "\"code\" NOT LIKE '100\\%%' ESCAPE '\\'"},
        {"IIf([a]>1,\"big\",\"small\")", "CASE WHEN \"a\">1 THEN 'big' ELSE 'small' END"},
        {"Nz([a],0)+Len(UCase([b]))", "ifnull(\"a\", 0)+length(upper(\"b\"))"},
        {"IIf([a],[b] & \"!\",Left([s],3)) & Mid([s],2,1)",
         "ifnull(CASE WHEN \"a\" THEN ifnull(\"b\", '') || ifnull('!', '') ELSE substr(\"s\", 1, 3) END, '') || "
         "ifnull(substr(\"s\", 2, 1), '')"},
        {"Count(*)", "count(*)"},
        {"[id] In (1,2) And [v] Is Not Null", "\"id\" IN (1,2) AND \"v\" IS NOT NULL"},
        {"[größe] > 1", "\"größe\" > 1"},
        // Jet reads two-digit years as 1930 to 2029.
        {"[d] In (#1/5/05#, #12/31/29#, #1/1/30#)",
         "\"d\" IN ('2005-01-05 00:00:00', '2029-12-31 00:00:00', '1930-01-01 00:00:00')"},
        // / divides as doubles, even two integers.
        {"[goals]/[games]*2 > 1/2", "\"goals\"*1.0/\"games\"*2 > 1*1.0/2"},
        // + beside text joins it; between numbers it adds.
        {"\"Mr \" + [name] + \"!\" = [a]+1+\"2\"", "'Mr ' || \"name\" || '!' = \"a\"+1+'2'"},
        // Keywords, brackets and date marks inside a literal stay text.
        {"[a] = \"Select [x] Where y Like 'z*' And True & #1/1/2000#\"",
         "\"a\" = 'Select [x] Where y Like ''z*'' And True & #1/1/2000#'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translateExpression(QString::fromUtf8(c.jet), {}).toStdString(), c.sqlite) << c.jet;
    EXPECT_EQ(translateExpression(QStringLiteral("[id] = [Which Id?] Or [id] = which"),
                                  {QStringLiteral("which id?"), QStringLiteral("WHICH")})
                  .toStdString(),
              "\"id\" = ?1 OR \"id\" = ?2");
}

TEST(JetExpression, RefusesWhatItCannotTranslateAndNamesIt)
{
    const struct {
        const char* jet;
        const char* construct;
    } cases[] = {
        {"[a]^2", "power operator ^"},
        {"[a]\\2", "integer division \\"},
        {"[Forms]![Main]![id]", "form or object reference with !"},
        {"IsNull([a], 1)", "function IsNull()"},
        {"Frobnicate([a])", "function Frobnicate()"},
        {"(SELECT TOP 1 [a] FROM [t])", "TOP in a subquery"},
        {"IIf([a],1)", "function IIf()"},
        {"[d] = #31/31/1999#", "date literal #31/31/1999#"},
        {"[a] Xor [b]", "operator Xor"},
        {"\"open", "unterminated text literal"},
        {"& [a]", "& without an operand"},
    };
    for (const auto& c : cases) {
        try {
            translateExpression(QString::fromUtf8(c.jet), {});
            ADD_FAILURE() << "translated: " << c.jet;
        } catch (const Untranslatable& e) {
            EXPECT_TRUE(e.construct().contains(QString::fromUtf8(c.construct))) << e.construct().toStdString();
        }
    }
}

// A stored query's text can never hide part of the statement in a comment
// or break it over lines: tokens that would join into -- or /* are kept
// apart, and control characters in text are char() calls.
TEST(JetExpression, NeverWritesACommentOrAControlCharacter)
{
    const struct {
        QString jet;
        const char* sqlite;
    } cases[] = {
        {QStringLiteral("1 --[a]"), "1 - -\"a\""},
        {QStringLiteral("[a]--[b]"), "\"a\"- -\"b\""},
        {QStringLiteral("2e--3"), "2e- -3"},
        {QStringLiteral("Abs(-(-[a]))--1"), "abs(-(-\"a\"))- -1"},
        {QStringLiteral("[a]/*[b]"), "\"a\"*1.0/ *\"b\""},
        {QStringLiteral("[a]//[b]"), "\"a\"*1.0/ *1.0/\"b\""},
        {QStringLiteral("[a] = \"x\ny\""), "\"a\" = ('x' || char(10) || 'y')"},
        {QStringLiteral("[a] = \"\r\n\""), "\"a\" = (char(13,10))"},
        {QStringLiteral("[a] = \"") + QChar(0) + QStringLiteral("'\""), "\"a\" = (char(0) || '''')"},
        {QStringLiteral("[a] Like \"*\t*\""), "\"a\" LIKE ('%' || char(9) || '%')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translateExpression(c.jet, {}).toStdString(), c.sqlite) << c.jet.toStdString();
}

namespace {

// MSysQueries rows of a query: Attribute, Flag, Name1, Name2, Expression.
StoredQuery storedQuery(const QString& name, QList<QueryRow> rows, int objectFlags = 0)
{
    return {name, objectFlags, std::move(rows)};
}

class JetQueryTest : public test::KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        db_ = service<DatabaseEngine>().create(tempPath(QStringLiteral("q.kiv")), QString());
        db_->execute(QStringLiteral(
            "CREATE TABLE \"Team Players\" (id INTEGER, name TEXT COLLATE NOCASE, team INTEGER, born DATETIME);"
            "CREATE TABLE teams (tid INTEGER, tname TEXT COLLATE NOCASE);"
            "INSERT INTO teams VALUES (1, 'Rovers'), (2, 'United');"
            "INSERT INTO \"Team Players\" VALUES (1, 'Smith', 1, '1970-05-01 00:00:00'), (2, 'Smyth', 1, "
            "'1985-02-03 00:00:00'), (3, 'Jones', 2, '1990-01-01 00:00:00'), (4, 'Brown', NULL, NULL);"));
    }

    QStringList names(const TranslatedQuery& q, const QList<QPair<QString, QVariant>>& values)
    {
        QList<QueryDef::Parameter> parameters;
        for (const auto& p : q.parameters)
            parameters.append({p.name, p.type, {}});
        QueryDef def(db_, q.name, q.sql, parameters);
        for (const auto& v : values)
            def.setParameter(v.first, v.second);
        const auto rs = def.openRecordset();
        QStringList result;
        for (int row = 0; row < rs->recordCount(); ++row)
            result.append(rs->valueAt(row, rs->requireFieldIndex(QStringLiteral("name"))).toString());
        return result;
    }

    std::shared_ptr<Database> db_;
};

} // namespace

// Functions given a SQLite form answer as Jet does, run on the database.
TEST_F(JetQueryTest, FunctionsAnswerAsInJet)
{
    const struct {
        const char* jet;
        QVariant expected;
    } cases[] = {
        {"Right(\"abcdef\", 2)", QStringLiteral("ef")},
        {"Right(\"abc\", 0)", QStringLiteral("")},
        {"Right(\"abc\", 5)", QStringLiteral("abc")},
        {"Right(Null, 2)", QVariant()},
        {"Left(\"abc\", 0) & \"|\"", QStringLiteral("|")},
        {"IsNull(Null) And Not IsNull(\"\")", 1},
        {"InStr(\"Hello\", \"LL\")", 3},
        {"InStr(\"Hello\", \"z\")", 0},
        {"InStr(\"100%2\", \"%2\")", 4},
        {"Year(#3/4/1999 10:20:30 PM#) & \"-\" & Month(#3/4/1999#) & \"-\" & Day(#3/4/1999#)",
         QStringLiteral("1999-3-4")},
        {"Hour(#10:20:30 PM#) * 10000 + Minute(#10:20:30 PM#) * 100 + Second(#10:20:30 PM#)", 222030},
        {"Weekday(#12/20/2026#)", 1},
        {"Weekday(#12/26/2026#)", 7},
        {"Year(Null)", QVariant()},
        {"Len(Date()) = 19 And Right(Date(), 8) = \"00:00:00\" And Left(Now(), 10) = Left(Date(), 10)", 1},
        {"Left(Time(), 11)", QStringLiteral("1899-12-30 ")},
        // The functions every connection has, as Access answers them.
        {"Switch([n] > 5, \"big\", [n] > 1, \"some\", True, \"few\")", QStringLiteral("few")},
        {"Choose(2, \"a\", \"b\", \"c\") & Choose(4, \"a\")", QStringLiteral("b")},
        {"Format(1234.5, \"#,##0.00\")", QStringLiteral("1,234.50")},
        {"Format(0.256, \"0.0%\")", QStringLiteral("25.6%")},
        {"Format(-3.5, \"0;(0)\")", QStringLiteral("(4)")},
        {"Format(5, \"000\")", QStringLiteral("005")},
        {"Format(1234.567, \"Standard\") & \" \" & Format(-2, \"Currency\")", QStringLiteral("1,234.57 ($2.00)")},
        {"Format(#3/4/1999 22:05:09#, \"yyyy-mm-dd hh:nn:ss\")", QStringLiteral("1999-03-04 22:05:09")},
        {"Format(#3/4/1999#, \"dddd d mmmm yy\")", QStringLiteral("Thursday 4 March 99")},
        {"Format(#3/4/1999 22:05:09#, \"h:nn AM/PM\")", QStringLiteral("10:05 PM")},
        {"Format(#3/4/1999#, \"Long Date\")", QStringLiteral("Thursday, March 4, 1999")},
        {"Format(#3/4/1999#, \"Medium Date\") & \"|\" & Format(#3/4/1999#, \"Short Date\")",
         QStringLiteral("4-Mar-99|3/4/1999")},
        {"Format(#3/4/1999#, \"q\") & Format(1, \"Yes/No\") & Format(0, \"On/Off\")", QStringLiteral("1YesOff")},
        {"CCur(2.00005) + CDbl(\"1.5\")", 3.5},
        {"CInt(2.5) & CInt(3.5) & CLng(-2.5)", QStringLiteral("24-2")},
        {"CStr(12) & CBool(5) & CBool(0)", QStringLiteral("1210")},
        {"CDate(\"3/4/1999 10:00 PM\")", QStringLiteral("1999-03-04 22:00:00")},
        {"Val(\" 12 34abc\") + Val(\"&H1F\") + Val(\"x\")", 1265.0},
        {"Int(-2.5) & Fix(-2.5) & Round(2.5) & Round(3.5) & Round(1.2345, 2)", QStringLiteral("-3-2241.23")},
        {"Abs(-3) + Sgn(-7) + Sgn(0)", 2.0},
        {"Mid(\"abcdef\", 3) & Mid(\"abcdef\", 2, 2)", QStringLiteral("cdefbc")},
        {"InStr(3, \"abcabc\", \"B\") & InStr(1, \"abc\", \"B\", 0) & InStrRev(\"abcabc\", \"b\")",
         QStringLiteral("505")},
        {"\"[\" & Trim(\"  a \") & LTrim(\" b \") & RTrim(\" c \") & \"]\"", QStringLiteral("[ab  c]")},
        {"LCase(\"AbC\") & Space(2) & String(3, \"xy\") & String(2, 65)", QStringLiteral("abc  xxxAA")},
        {"Replace(\"aXbxc\", \"x\", \"-\") & Replace(\"abcabc\", \"b\", \"\", 1, 1)", QStringLiteral("a-b-cacabc")},
        {"StrComp(\"a\", \"A\") & StrComp(\"a\", \"B\") & StrComp(\"b\", \"A\", 0)", QStringLiteral("0-11")},
        {"DateSerial(1999, 14, 1) & \"|\" & TimeSerial(25, 0, 0)",
         QStringLiteral("2000-02-01 00:00:00|1899-12-31 01:00:00")},
        {"DateAdd(\"m\", 1, #1/31/2000#) & \"|\" & DateAdd(\"h\", -1, #1/1/2000#)",
         QStringLiteral("2000-02-29 00:00:00|1999-12-31 23:00:00")},
        {"DateDiff(\"d\", #1/1/2000#, #3/1/2000#) & \"|\" & DateDiff(\"yyyy\", #12/31/1999#, #1/1/2000#) & \"|\" & "
         "DateDiff(\"m\", #1/31/2000#, #2/1/2000#) & \"|\" & DateDiff(\"ww\", #12/18/2026#, #12/27/2026#)",
         QStringLiteral("60|1|1|2")},
        {"DatePart(\"q\", #8/1/2000#) & DatePart(\"y\", #2/1/2000#) & DatePart(\"w\", #12/20/2026#)",
         QStringLiteral("3321")},
        {"MonthName(2) & MonthName(12, True) & WeekdayName(1) & WeekdayName(2, True)",
         QStringLiteral("FebruaryDecSundayMon")},
        {"IsNumeric(\"1.5\") & IsNumeric(\"x\") & IsDate(\"3/4/1999\") & IsDate(\"no\")", QStringLiteral("1010")},
        {"Nz(Null) & \"|\"", QStringLiteral("|")},
        // Like beyond SQLite's patterns: digits, lists, and a list left out.
        {"(\"A12\" Like \"?##\") & (\"b7\" Like \"[a-c]#\") & (\"d7\" Like \"[!a-c]*\") & (\"x\" Like \"#\")",
         QStringLiteral("1110")},
    };
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("SELECT ") + translateExpression(QString::fromUtf8(c.jet), {}) +
                            QStringLiteral(" FROM (SELECT 1 AS n)");
        const QVariant value = db_->openRecordset(sql)->field(0);
        EXPECT_EQ(value.isNull(), c.expected.isNull()) << c.jet;
        EXPECT_EQ(value.toString(), c.expected.toString()) << c.jet << " as " << sql.toStdString();
    }
}

TEST_F(JetQueryTest, ParameterisedQueryWithJoinRunsThroughQueryDef)
{
    const TranslatedQuery q = translateQuery(
        storedQuery(QStringLiteral("qryPlayersOfTeam"),
                    {{0, 0, {}, {}, {}},
                     {2, 10, QStringLiteral("[Team Name]"), {}, {}},
                     {2, 8, QStringLiteral("Born After"), {}, {}},
                     {5, 0, QStringLiteral("Team Players"), QStringLiteral("p"), {}},
                     {5, 0, QStringLiteral("teams"), {}, {}},
                     {7, 1, QStringLiteral("p"), QStringLiteral("teams"), QStringLiteral("[p].[team]=[teams].[tid]")},
                     {6, 0, {}, {}, QStringLiteral("[p].[name]")},
                     {8, 0, {}, {}, QStringLiteral("[teams].[tname]=[Team Name] And [p].[born]>[Born After]")},
                     {11, 0, QStringLiteral("D"), {}, QStringLiteral("[p].[name]")},
                     {255, 0, {}, {}, {}}}));
    ASSERT_EQ(q.parameters.size(), 2);
    EXPECT_EQ(q.parameters[0].name, QStringLiteral("Team Name"));
    EXPECT_EQ(q.parameters[0].type, QStringLiteral("text"));
    EXPECT_EQ(q.parameters[1].type, QStringLiteral("datetime"));
    EXPECT_EQ(names(q, {{QStringLiteral("team name"), QStringLiteral("ROVERS")},
                        {QStringLiteral("Born After"), QDateTime(QDate(1960, 1, 1), QTime(0, 0))}}),
              (QStringList{QStringLiteral("Smyth"), QStringLiteral("Smith")}));
    EXPECT_EQ(names(q, {{QStringLiteral("Team Name"), QStringLiteral("Rovers")},
                        {QStringLiteral("Born After"), QStringLiteral("1980-01-01")}}),
              QStringList{QStringLiteral("Smyth")});
}

TEST_F(JetQueryTest, OuterJoinsDistinctTopAndLike)
{
    // A RIGHT JOIN from the first table turns into a LEFT JOIN the other way.
    const TranslatedQuery right = translateQuery(
        storedQuery(QStringLiteral("qryAll"), {{5, 0, QStringLiteral("teams"), {}, {}},
                                               {5, 0, QStringLiteral("Team Players"), {}, {}},
                                               {7, 3, QStringLiteral("teams"), QStringLiteral("Team Players"),
                                                QStringLiteral("[teams].[tid]=[Team Players].[team]")},
                                               {6, 0, {}, {}, QStringLiteral("[Team Players].[name]")},
                                               {11, 0, {}, {}, QStringLiteral("[name]")}}));
    EXPECT_EQ(names(right, {}), (QStringList{QStringLiteral("Brown"), QStringLiteral("Jones"), QStringLiteral("Smith"),
                                             QStringLiteral("Smyth")}));

    const TranslatedQuery top =
        translateQuery(storedQuery(QStringLiteral("qryTop"), {{3, 0x10 | 0x02, QStringLiteral("2"), {}, {}},
                                                              {5, 0, QStringLiteral("Team Players"), {}, {}},
                                                              {6, 0, {}, {}, QStringLiteral("[name]")},
                                                              {8, 0, {}, {}, QStringLiteral("[name] Like \"sm*\"")},
                                                              {11, 0, {}, {}, QStringLiteral("[name]")}}));
    EXPECT_EQ(top.sql.toStdString(),
              "SELECT DISTINCT \"name\" FROM \"Team Players\" WHERE \"name\" LIKE 'sm%' ORDER BY \"name\" LIMIT 2");
    EXPECT_EQ(names(top, {}), (QStringList{QStringLiteral("Smith"), QStringLiteral("Smyth")}));
}

TEST_F(JetQueryTest, DistinctRowOverAJoinKeepsOneRowPerRecordShown)
{
    const auto query = [](QList<QueryRow> columns) {
        QList<QueryRow> rows{
            {3, 0x08, {}, {}, {}},
            {5, 0, QStringLiteral("Team Players"), QStringLiteral("p"), {}},
            {5, 0, QStringLiteral("teams"), {}, {}},
            {7, 1, QStringLiteral("p"), QStringLiteral("teams"), QStringLiteral("[p].[team]=[teams].[tid]")},
            {11, 0, {}, {}, QStringLiteral("[teams].[tname]")}};
        rows.append(columns);
        return translateQuery(storedQuery(QStringLiteral("qryTeams"), rows));
    };
    // Fields of one table of two: each team once, however many players.
    EXPECT_EQ(names(query({{6, 0, QStringLiteral("name"), {}, QStringLiteral("[teams].[tname]")}}), {}),
              (QStringList{QStringLiteral("Rovers"), QStringLiteral("United")}));
    // Fields of both tables: every joined row is distinct already.
    QStringList joined =
        names(query({{6, 0, QStringLiteral("name"), {}, QStringLiteral("[teams].[tname] & [p].[name]")}}), {});
    joined.sort();
    EXPECT_EQ(joined, (QStringList{QStringLiteral("RoversSmith"), QStringLiteral("RoversSmyth"),
                                   QStringLiteral("UnitedJones")}));
}

TEST(JetQuery, RefusesQueriesWithoutAFaithfulForm)
{
    const QueryRow table{5, 0, QStringLiteral("t"), {}, {}};
    const struct {
        StoredQuery query;
        const char* construct;
    } cases[] = {
        {storedQuery(QStringLiteral("u"), {table}, 128), "union query without its two parts"},
        {storedQuery(QStringLiteral("c"), {table}, 16), "crosstab without one pivot and one value"},
        {storedQuery(QStringLiteral("d"), {table}, 32), "delete query"},
        {storedQuery(QStringLiteral("p"), {{3, 0x30, QStringLiteral("10"), {}, {}}, table}), "TOP 10 PERCENT"},
        {storedQuery(QStringLiteral("r"), {{4, 0, {}, {}, QStringLiteral("c:\\other.mdb")}, table}),
         "external database"},
        {storedQuery(QStringLiteral("dr"), {{3, 0x08, {}, {}, {}},
                                            table,
                                            {5, 0, QStringLiteral("u"), {}, {}},
                                            {6, 0, {}, {}, QStringLiteral("[t].[a]")},
                                            {6, 0, {}, {}, QStringLiteral("[b]")}}),
         "DISTINCTROW over several tables with a column not named by its table"},
        {storedQuery(QStringLiteral("w"), {table, {8, 0, {}, {}, QStringLiteral("[a]^2>1")}}), "power operator ^"},
    };
    for (const auto& c : cases) {
        try {
            translateQuery(c.query);
            ADD_FAILURE() << "translated: " << c.query.name.toStdString();
        } catch (const Untranslatable& e) {
            EXPECT_TRUE(e.construct().contains(QString::fromUtf8(c.construct))) << e.construct().toStdString();
        }
    }
}

// Union queries, subqueries (in FROM, IN and EXISTS) and references to a
// form's controls run on the database and give the rows Jet gives.
TEST_F(JetQueryTest, UnionsSubqueriesAndFormReferencesGiveJetsRows)
{
    const QueryRow flags{3, 0, {}, {}, {}};
    const QueryRow distinct{3, 0x02, {}, {}, {}};
    const auto part = [](int n, const char* sql) {
        return QueryRow{
            5, 0, {}, n == 1 ? QStringLiteral("X7YZ_____1") : QStringLiteral("X7YZ_____2"), QString::fromUtf8(sql)};
    };
    const char* rovers = "SELECT name FROM [Team Players] WHERE team = 1;";
    const QueryRow players{5, 0, QStringLiteral("Team Players"), {}, {}};
    const QueryRow name{6, 0, {}, {}, QStringLiteral("[name]")};
    const struct {
        StoredQuery query;
        QList<QPair<QString, QVariant>> parameters;
        QStringList names;
    } cases[] = {
        {storedQuery(QStringLiteral("all"), {flags, part(1, rovers), part(2, "SELECT tname AS name FROM teams")}, 128),
         {},
         {QStringLiteral("Rovers"), QStringLiteral("Smith"), QStringLiteral("Smyth"), QStringLiteral("United")}},
        {storedQuery(QStringLiteral("twice"), {flags, part(1, rovers), part(2, rovers)}, 128),
         {},
         {QStringLiteral("Smith"), QStringLiteral("Smith"), QStringLiteral("Smyth"), QStringLiteral("Smyth")}},
        {storedQuery(QStringLiteral("once"), {distinct, part(1, rovers), part(2, rovers)}, 128),
         {},
         {QStringLiteral("Smith"), QStringLiteral("Smyth")}},
        {storedQuery(QStringLiteral("in"),
                     {players,
                      name,
                      {8, 0, {}, {}, QStringLiteral("[team] In (SELECT tid FROM teams WHERE tname Like \"R*\")")}}),
         {},
         {QStringLiteral("Smith"), QStringLiteral("Smyth")}},
        {storedQuery(QStringLiteral("exists"),
                     {players,
                      name,
                      {8,
                       0,
                       {},
                       {},
                       QStringLiteral("Exists (SELECT * FROM teams WHERE teams.tid = [Team Players].team "
                                      "AND tname = \"United\")")}}),
         {},
         {QStringLiteral("Jones")}},
        {storedQuery(QStringLiteral("from"),
                     {{6, 0, {}, {}, QStringLiteral("[young].[name]")},
                      {5,
                       0,
                       {},
                       QStringLiteral("young"),
                       QStringLiteral("SELECT DISTINCTROW name FROM [Team Players] WHERE born > #1/1/1980#")}}),
         {},
         {QStringLiteral("Jones"), QStringLiteral("Smyth")}},
        {storedQuery(QStringLiteral("form"),
                     {players, name, {8, 0, {}, {}, QStringLiteral("[team] = [Forms]![Main]![Team]")}}),
         {{QStringLiteral("Forms!Main!Team"), 2}},
         {QStringLiteral("Jones")}},
    };
    for (const auto& c : cases) {
        const TranslatedQuery q = translateQuery(c.query);
        QStringList got = names(q, c.parameters);
        got.sort();
        EXPECT_EQ(got, c.names) << q.name.toStdString() << ": " << q.sql.toStdString();
    }
}

// A crosstab's columns are the values its pivot takes: a cell without rows
// is empty, not nought.
TEST_F(JetQueryTest, CrosstabHasAColumnPerPivotValue)
{
    const TranslatedQuery q = translateQuery(
        storedQuery(QStringLiteral("cross"),
                    {{5, 0, QStringLiteral("Team Players"), QStringLiteral("p"), {}},
                     {5, 0, QStringLiteral("teams"), {}, {}},
                     {7, 1, QStringLiteral("p"), QStringLiteral("teams"), QStringLiteral("[p].[team]=[teams].[tid]")},
                     {6, 2, {}, {}, QStringLiteral("[teams].[tname]")},
                     {6, 1, {}, {}, QStringLiteral("Year([p].[born])>1980")},
                     {6, 0, QStringLiteral("n"), {}, QStringLiteral("Count(*)")},
                     {9, 2, {}, {}, QStringLiteral("[teams].[tname]")},
                     {9, 1, {}, {}, QStringLiteral("Year([p].[born])>1980")}},
                    16));
    ASSERT_TRUE(q.crosstab);
    const auto values = db_->openRecordset(q.crosstab->valuesSql);
    QVariantList pivot;
    for (int row = 0; row < values->recordCount(); ++row)
        pivot.append(values->valueAt(row, 0));
    const auto rs = db_->openRecordset(q.crosstabSql(pivot));
    EXPECT_EQ(rs->fieldNames(), (QStringList{QStringLiteral("tname"), QStringLiteral("0"), QStringLiteral("1")}));
    QStringList rows;
    for (int row = 0; row < rs->recordCount(); ++row)
        rows.append(QStringLiteral("%1 %2 %3")
                        .arg(rs->valueAt(row, 0).toString(),
                             rs->valueAt(row, 1).isNull() ? QStringLiteral("-") : rs->valueAt(row, 1).toString(),
                             rs->valueAt(row, 2).isNull() ? QStringLiteral("-") : rs->valueAt(row, 2).toString()));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Rovers 1 1"), QStringLiteral("United - 1")}));
}
