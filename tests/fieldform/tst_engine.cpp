/*
 * Checks the engine behind the field forms on hand-built rows, texts and statements, with no
 * office or window open. Small helpers each lay out one result row in the column order of one row
 * layout and hand back the first definition read from it. The tests then follow a value onwards:
 * from a cell to its typed value, from tagged text into a field and back, and from a field to the
 * column it is written to. The check box test sends the same cells through every helper and the
 * tagged text reader, so that their differences stand side by side.
 */
#include "fieldform/engine/field.h"
#include "fieldform/engine/layouts.h"
#include "fieldform/engine/pending.h"
#include "fieldform/engine/taggedtext.h"
#include "fieldform/extra/rules.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::fieldform;
using db::Decimal;
using db::Value;

namespace {

// The cells are found by position: the type is the fifth, and visible, value and key are the
// eleventh to thirteenth. Moving one gives a different field, not a compile error.
FieldDefinition singlePage(const QString& type, bool visible, const Value& value, const Value& key)
{
    const db::Rows rows(QList<db::Column>(14),
                        {1, {}, "Campo", "Coluna", type, 0, {}, 1, {}, {}, visible, value, key, true});
    return readDefinitions(rows, RowLayout::SinglePage).first();
}

// Here the value comes before the visible flag, the reverse of the single page row, although both
// rows have fourteen cells.
FieldDefinition stepRow(bool visible, const Value& value, Reader reader = Reader::Record)
{
    const db::Rows rows(QList<db::Column>(14),
                        {1, 1, "Campo", "Coluna", "CHECKBOX", true, {}, {}, 0, {}, {}, value, visible, false});
    return readDefinitions(rows, RowLayout::Step, reader).first();
}

// This layout has ten columns and puts the type before the column name. The helper takes no
// visible flag.
FieldDefinition subFormRow(const Value& value)
{
    const db::Rows rows(QList<db::Column>(10), {"Campo", true, {}, "CHECKBOX", "Coluna", 0, {}, {}, value, {}});
    return readDefinitions(rows, RowLayout::SubForm).first();
}

} // namespace

class TestEngine : public QObject {
    Q_OBJECT

private slots:
    void readsCurrentValuesByType()
    {
        // Decimal takes the digits and the number of decimals, so Decimal(9805, 1) is 980.5. A
        // visible FLOAT reads the full stop in "1.250" as the decimal sign and gives 1.25, while a
        // hidden one reads it as a thousands separator and gives 1250. A percentage is held as a
        // fraction, 12.5 becoming 0.125. A search field takes its key, 103, and not the text
        // "Santos".
        const struct {
            const char* type;
            bool visible;
            Value cell;
            Value key;
            Value expected;
        } cases[] = {
            {"money", true, "980.5", {}, Decimal(9805, 1)},
            {"MONEY", true, "R$ 123.456.789,01", {}, Decimal(12345678901, 2)},
            {"MONEY", false, "R$ 2.750,40", {}, Decimal(275040, 2)},
            {"MONEY", true, "muito", {}, Decimal(0)}, // An amount that cannot be shown is zero.
            {"FLOAT", true, "1.250", {}, Decimal(125, 2)},
            {"FLOAT", false, "1.250", {}, Decimal(1250)},
            {"PERCENT", true, "12.5", {}, Decimal(125, 3)},
            {"PERCENT", false, "12,5", {}, Decimal(125, 3)},
            {"INTEGER", true, " ", {}, {}},
            {"DATE", false, "05/03/2026", {}, QDate(2026, 3, 5)},
            {"DATE", true, "05/03/2026 14:30", {}, Value(QDate(2026, 3, 5), QTime(14, 30))},
            {"CHECKBOX", true, "True", {}, true},
            {"CHECKBOX", true, "0", {}, false},
            {"CHECKBOX", false, "false", {}, {}},
            {"FORM_BUSCA", false, "Santos", "103", 103},
            {"COMBO_SQL", true, "Santos", {}, {}},
            {"ARQ_BLOB", false, "https://conta.example/fotos/foto1.png", {}, {}},
        };
        for (const auto& [type, visible, cell, key, expected] : cases)
            QCOMPARE(singlePage(type, visible, cell, key).value, expected);
    }

    /// Each reader ticks a box for its own words. A blank box, and a hidden one that is not ticked, hold nothing.
    void eachReaderTicksForItsOwnWords()
    {
        const QList<Value> cells{"Sim", "SIM", "sim",   "1", "2", "true", "TRUE",
                                 "Não", "0",   "false", "",  {},  true,   false};
        const struct {
            const char* reader;
            std::function<Value(const Value&)> read;
            QList<Value> ticking;
        } readers[] = {
            {"field form",
             [](const Value& cell) { return singlePage("CHECKBOX", true, cell, {}).value; },
             {"1", "2", "true", "TRUE", true}},
            {"hidden row",
             [](const Value& cell) { return singlePage("CHECKBOX", false, cell, {}).value; },
             {"1", "2", "true", "TRUE", true}},
            {"sub-form", [](const Value& cell) { return subFormRow(cell).value; }, {"1", "2", "true", "TRUE", true}},
            {"wizard", [](const Value& cell) { return stepRow(true, cell).value; }, {"1", true}},
            {"group's step form",
             [](const Value& cell) { return stepRow(true, cell, Reader::GroupRow).value; },
             {"1", "2", "true", "TRUE", true}},
            {"wizard's hidden row",
             [](const Value& cell) { return stepRow(false, cell).value; },
             {"1", "2", "true", "TRUE", true}},
            {"tagged text",
             [](const Value& cell) { return valueFromTagged(FieldType::CheckBox, cell.toString()); },
             {"Sim"}},
        };
        for (const auto& [reader, read, ticking] : readers) {
            for (const Value& cell : cells) {
                const bool ticks = ticking.contains(cell);
                // The reader's name takes part in the test: one that contains "hidden" is expected
                // to give null for whatever it does not tick, even "0" or "Não". Renaming those
                // entries changes the expected result.
                const bool blank = cell.isNull() || cell == Value("") || QString(reader).contains("hidden");
                QVERIFY2(read(cell)
                             == (ticks   ? Value(true)
                                 : blank ? Value()
                                         : Value(false)),
                         qPrintable(QString(reader) + ": " + (cell.isNull() ? "null" : cell.toString())));
            }
        }

        // Neither an insert nor an update writes a hidden box that is not ticked.
        const FieldDefinition hidden = singlePage("CHECKBOX", false, "false", {});
        for (const auto kind : {PendingStatement::Kind::Insert, PendingStatement::Kind::Update}) {
            const PendingStatement pending{.kind = kind, .values = {Field(hidden).harvest()}};
            QCOMPARE(described(pending.assignments(1)), "");
        }
    }

    void fillsFieldsFromTheirItems()
    {
        // The field starts with a default, which tells "no item" from "an empty item". An item
        // that is missing, nested in another or left open keeps "padrão", but a closing tag that
        // comes before the opening one sets the field to null.
        const struct {
            QString stored;
            Value expected;
        } cases[] = {
            {"<obs>  Olá   Mundo </OBS>", "Olá Mundo"}, {"</OBS><OBS>abc", {}},     {"<OBS>abc", "padrão"},
            {"<Nota><OBS>1</OBS></Nota>", "padrão"},    {"<OBS>1</OBS><OBS>", "1"}, {"", "padrão"},
        };
        for (const auto& [stored, expected] : cases) {
            QList<FieldDefinition> fields{{.type = FieldType::String, .caption = "Obs", .value = "padrão"}};
            PopulaInfoAdicional(fields, readTagged(stored));
            QVERIFY2(fields.first().value == expected, qPrintable(stored));
        }
    }

    void pairsEachColumnWithItsValue()
    {
        using enum FieldType;
        // The kind is still the default here, which behaves as an insert: the owner's code 42 is
        // written and the null date is left out. The update does the opposite with both. In either
        // kind the fixed pair comes first, a null font style is written, and the image, the second
        // "NOME", the nameless column and the null marked omitWhenNull are dropped.
        // "@CODIGO_EXTERNO" typed as text stays text and is not replaced by 42.
        PendingStatement pending{.values = {{String, "Nome", {}, "@CODIGO_EXTERNO"},
                                            {CodigoExterno, "Cod_Dono"},
                                            {Date, "Dt"},
                                            {ComboFontStyle, "Estilo"},
                                            {.type = Date, .column = "Oculta", .omitWhenNull = true},
                                            {ArqImg, "Foto", {}, "/tmp/foto.png"},
                                            {String, "NOME", {}, "de novo"},
                                            {String, "", {}, "sem coluna"}},
                                 .fixed = {{"Cod_Escolhido", 7}}};
        QCOMPARE(described(pending.assignments(42)), "Cod_Escolhido=7 Nome=@CODIGO_EXTERNO Cod_Dono=42 Estilo=null");
        pending.kind = PendingStatement::Kind::Update;
        QCOMPARE(described(pending.assignments(42)), "Cod_Escolhido=7 Nome=@CODIGO_EXTERNO Dt=null Estilo=null");
    }

    void readsTaggedTextItemByItem()
    {
        const QString text = "<Nota>a < b, ver <RG>1</RG>\nfim</Nota><Hora:Min>1:30</Hora:Min><RG>%2</RG>";
        const QList<TaggedItem> items = readTagged(text);
        // The inner RG stays part of Nota's value, and the lone "<" opens nothing, so there are
        // three items and not four.
        QCOMPARE(items,
                 QList<TaggedItem>({{"Nota", "a < b, ver <RG>1</RG>\nfim"}, {"Hora:Min", "1:30"}, {"RG", "%2"}}));
        QCOMPARE(writeTagged(items), text);
        // The unclosed Aberta is skipped, which makes Situação the first item. Its name matches
        // whatever the case and the number of blanks between the words.
        QVERIFY(readTagged("<Aberta>sem fim<Situação  Atual>x</SITUAÇÃO  ATUAL>").value(0).is("situação atual"));
    }

    void aValueCannotEndItsOwnItem_data()
    {
        // A blank put after "<" disarms each closing tag of the item's own name, in either case.
        // The tags of B are left as typed, since inside A they are plain text.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("closing tag") << "1</A>2"
                                     << "1< /A>2";
        QTest::newRow("forged item") << "</a><B>9</B><A></A>"
                                     << "< /a><B>9</B><A>< /A>";
    }

    void aValueCannotEndItsOwnItem()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The real B after A shows that reading goes on at the right place: it must still hold
        // "x", not the forged "9".
        QCOMPARE(readTagged(writeTagged({{"A", typed}, {"B", "x"}})), QList<TaggedItem>({{"A", stored}, {"B", "x"}}));
    }
};

QUORVAN_TEST_MAIN(TestEngine)
#include "tst_engine.moc"
