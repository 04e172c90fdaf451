/*
 * Drives the panel of extra fields inside a real window, against the test office's database. Each
 * test creates its Office first, then fills, picks or loads fields and compares the tagged text
 * that montaInfoAdicional composes, or the text that the controls show. Fields are read on a
 * worker, so a load or a change of type is followed by settle before the controls are looked at.
 * The tests on judging also replace the database's validation function with one that notes its
 * calls before passing them on.
 */
#include "db/querylog.h"
#include "fieldform/engine/taggedtext.h"
#include "fieldform/extra/infoadicionalpanel.h"
#include "support/fields.h"
#include "support/lookup.h"
#include "support/test.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace quorvan;
using namespace quorvan::test;
using fieldform::InfoAdicionalPanel;
using Formato = InfoAdicionalPanel::Formato;

namespace {

// Gives the panel a window with an ordinary field above it, as an editor would, so that focus,
// visibility and layout can be tested.
class Editor : public ui::Window {
public:
    explicit Editor(InfoAdicionalPanel* extras)
        : Window("Editor")
    {
        setTitle("Editor");
        setBody(ui::column({ui::captioned("Descrição", new QLineEdit), extras, ui::stretch}, ui::spacing, ui::margin));
        resize(520, 420);
    }
};

// Loads the record before the window is shown and waits for the worker, so the fields are there on
// return. The window itself is not returned: callers reach it through extras->window(). A later
// load or verificaInfoAdicional needs its own settle.
InfoAdicionalPanel* open(const QString& tabela, const InfoAdicionalPanel::Registro& registro,
                         Formato formato = Formato::Normal)
{
    auto* extras = new InfoAdicionalPanel(tabela, formato);
    extras->load(registro);
    (new Editor(extras))->showCentred(nullptr);
    settle();
    return extras;
}

// Reads the control by property name, a combo box having "currentText" where a line edit has
// "text". A memo has neither, so the tests on memos call toPlainText instead.
QString shown(const QWidget* parent, const QString& caption)
{
    const QWidget* control = field(parent, caption);
    return control->property(qobject_cast<const QComboBox*>(control) ? "currentText" : "text").toString();
}

/// Has the office's judge of extra fields note, in order, the name of each field that it is given and its value.
void noteJudgements(Office& office)
{
    // The serial number keeps the order of the judgements. The grants to public let whichever role
    // the panel's connection uses write the notes.
    office.sql("create table Julgado (N serial primary key, Nome text, Valor text); "
               "grant select, insert, delete on Julgado to public; grant usage on Julgado_N_seq to public");
    // The office's function must be renamed first: the new one takes its name and signature, and
    // calls it under the new name for the real verdict.
    office.sql("alter function PCD_sys_validationpath(text, integer, text) rename to julga_como_a_casa");
    // A null value is noted as the word "null", so it can be told from an empty text, which leaves
    // nothing after the equals sign.
    office.sql("create function PCD_sys_validationpath(p_tabela text, p_codigo integer, p_valor text) "
               "returns table (Bit_Valido boolean, Mensagem text) language plpgsql as $$ begin "
               "insert into Julgado (Nome, Valor) select Nome, coalesce(p_valor, 'null') from Tb_InfoAdicional "
               "where Cod_InfoAdicional = p_codigo; "
               "return query select * from julga_como_a_casa(p_tabela, p_codigo, p_valor); end $$");
}

/// What was judged since the last call.
QString judged(Office& office)
{
    // An aggregate over no rows is null, so coalesce makes "nothing was judged" an empty string.
    // The rows are deleted afterwards, and the next call starts from there.
    const QString names =
        office.scalar("select coalesce(string_agg(Nome || '=' || Valor, ' ' order by N), '') from Julgado").toString();
    office.sql("delete from Julgado");
    return names;
}

} // namespace

class TestExtra : public QObject {
    Q_OBJECT

private slots:
    void readsATagAsTheDatabaseDoes_data()
    {
        // Each row is checked against both the engine's reader and the database's valor_da_tag,
        // which have to agree. A null QString compares equal to an empty one, so the rows that
        // expect QString() do not tell null from empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        const QString nested = "<Nota>ver <RG>1</RG>\nfim</Nota><RG> 2 </RG>";
        // RG stands both inside Nota, with 1, and after it, with 2. The one at the outer level
        // counts, and in the next row, where there is none, the answer is empty.
        QTest::newRow("inside another item") << nested << "RG"
                                             << "2";
        QTest::newRow("only inside another item") << "<Nota>ver <RG>1</RG></Nota>"
                                                  << "RG" << QString();
        QTest::newRow("the item around it") << nested << "nota"
                                            << "ver <RG>1</RG>\nfim";
        QTest::newRow("case and blanks") << "<Aberta>sem fim<Situação  Atual>x</SITUAÇÃO  ATUAL>"
                                         << " situação atual"
                                         << "x";
        QTest::newRow("the first of two") << "<A>1</A><A>2</A>"
                                          << "a"
                                          << "1";
        QTest::newRow("blank") << "<A> </A>"
                               << "A" << QString();
        QTest::newRow("lines and tabs around") << "<A>\n 1\t</A>"
                                               << "A"
                                               << "1";
        QTest::newRow("only lines") << "<A>\r\n</A>"
                                    << "A" << QString();
        QTest::newRow("signs in the tag") << "<Hora:Min (h)>1:30</Hora:Min (h)>"
                                          << "Hora:Min (h)"
                                          << "1:30";
        QTest::newRow("runs of blanks inside") << "<obs>  Olá   Mundo </OBS>"
                                               << "OBS"
                                               << "Olá Mundo";
        QTest::newRow("closed before it opens") << "</OBS><OBS>abc"
                                                << "OBS" << QString();
        QTest::newRow("never closed") << "<OBS>abc"
                                      << "OBS" << QString();
    }

    void readsATagAsTheDatabaseDoes()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        const QList<fieldform::TaggedItem> items = fieldform::readTagged(text);
        // The search stops at the first item whose name matches, which is what makes the first of
        // two equal tags win.
        const auto item = std::ranges::find_if(items, [&](const fieldform::TaggedItem& it) { return it.is(tag); });
        // A missing item becomes a null value, and its text is empty, like the coalesced result of
        // the query below.
        const db::Value read =
            item == items.end() ? db::Value() : fieldform::valueFromTagged(fieldform::FieldType::String, item->value);
        QCOMPARE(read.toString(), value);
        Office office;
        QCOMPARE(office.scalar("select coalesce(valor_da_tag(?, ?), '')", {text, tag}).toString(), value);
    }

    void composesWhatItReadsBack()
    {
        Office office;
        // A record without a type has no fields: the panel stays hidden and composes null rather
        // than an empty text.
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {});
        QVERIFY(!extras->isVisible());
        QCOMPARE(extras->montaInfoAdicional(), db::Value());

        extras->verificaInfoAdicional(5);
        settle(); // The fields are read on a worker.
        // Untouched check boxes already give "Não", while the other fields, being empty, have no
        // item at all.
        QCOMPARE(extras->montaInfoAdicional(), "<Tutela>Não</Tutela><Gratuidade>Não</Gratuidade>");
        chooseItem(field(extras, "Resultado"), "Improcedente");
        type(extras, "edtMoneyArray1", "2500,75");
        type(extras, "edtPercentArray2", "12,5");
        type(extras, "mskdtPickerArray3", "03032024");
        click(extras, "CheckBoxArray4");
        // Asking again for the type that is already shown must keep what was filled in. The text
        // composed below proves it.
        extras->verificaInfoAdicional(5);
        settle();
        screenshot(extras->window(), "fieldform-extra");
        // Positions are taken relative to the panel, so that controls in different containers can
        // be compared: equal heights mean the same row.
        const auto top = [&](const char* caption) { return field(extras, caption)->mapTo(extras, QPoint()).y(); };
        QCOMPARE(top("Trânsito em julgado"), top("Valor da condenação"));
        QVERIFY(top("Resultado") < top("Valor da condenação"));
        QVERIFY(validaExtras(*extras));
        // The list stores its key, 3, and not "Improcedente". The amount keeps its thousands
        // separator and decimal comma, but the percentage 12,5 is stored as the fraction 0.125.
        const QString text = "<Resultado>3</Resultado><Vlr_Condenacao>2.500,75</Vlr_Condenacao><Sucumbencia>0.125"
                             "</Sucumbencia><Dt_Transito>03/03/2024</Dt_Transito><Tutela>Sim</Tutela><Gratuidade>Não"
                             "</Gratuidade>";
        QCOMPARE(extras->montaInfoAdicional(), text);

        // From the editor's text, and from the definitions alone.
        const int codigo = office
                               .scalar("insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento, "
                                       "Info_Adicional) values (1, 5, now(), ?) returning Cod_Andamento",
                                       {text})
                               .toInt();
        // In the second round no text is passed, so the values have to come from the record
        // inserted above, found by its code. Both rounds must show and compose the same.
        for (const std::optional<QString>& stored : {std::optional(text), std::optional<QString>()}) {
            extras->load({.codTipo = 5, .codigo = codigo, .infoAdicional = stored});
            settle();
            QCOMPARE(shown(extras, "Resultado"), "Improcedente");
            QCOMPARE(shown(extras, "Sucumbência"), "12,5");
            QCOMPARE(extras->montaInfoAdicional(), text);
        }
    }

    /// Labels and most controls carry the field's position from 0, search fields and memos from 1; a check box has
    /// no label of its own.
    void namesItsControlsByPosition()
    {
        Office office;
        // In type 12 the search field goes with labelArray1 and yet is ArrayBtnEDIT2, and the memo
        // beside labelArray3 is MEMOArray4. The absent names are those that counting from 0 would
        // give, or the labels that check boxes do without.
        const struct {
            int codTipo;
            QStringList names, absent;
        } cases[] = {
            {12,
             {"labelArray0", "mskdtPickerArray0", "labelArray1", "ArrayBtnEDIT2", "labelArray2", "InfoAdicionalArray2",
              "labelArray3", "MEMOArray4"},
             {"ArrayBtnEDIT1", "MEMOArray3"}},
            {5,
             {"labelArray0", "cmbBoxArray0", "edtMoneyArray1", "edtPercentArray2", "mskdtPickerArray3",
              "CheckBoxArray4", "CheckBoxArray5"},
             {"labelArray4", "labelArray5"}},
        };
        for (const auto& [codTipo, names, absent] : cases) {
            InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = codTipo});
            for (const QString& name : names)
                QVERIFY2(extras->findChild<QWidget*>(name), qPrintable(name));
            for (const QString& name : absent)
                QVERIFY2(!extras->findChild<QWidget*>(name), qPrintable(name));
            // A type without fields takes every field away and builds nothing.
            extras->verificaInfoAdicional(1);
            settle();
            // The expression matches "Array" anywhere in an object name, and findChildren also
            // returns hidden widgets, so fields that were merely hidden would fail here.
            QCOMPARE(extras->findChildren<QWidget*>(QRegularExpression("Array")).size(), 0);
            QVERIFY(!extras->isVisible());
            extras->window()->close();
        }
    }

    /// The stored record's own row ticks for "SIM" in any case; the editor's text only for "Sim".
    void ticksAsEachSourceSays()
    {
        Office office;
        // Neither value is the exact word "Sim". From the record's row "sim" ticks and "1" does
        // not; passed as the editor's text, the very same string ticks neither box.
        const QString text = "<Tutela>sim</Tutela><Gratuidade>1</Gratuidade>";
        const int codigo = office
                               .scalar("insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento, "
                                       "Info_Adicional) values (1, 5, now(), ?) returning Cod_Andamento",
                                       {text})
                               .toInt();
        const auto ticked = [](const QWidget* extras, const char* caption) {
            return qobject_cast<const QCheckBox*>(field(extras, caption))->isChecked();
        };
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = 5, .codigo = codigo});
        QVERIFY(ticked(extras, "Tutela concedida") && !ticked(extras, "Justiça gratuita"));
        extras->load({.codTipo = 5, .codigo = codigo, .infoAdicional = text});
        settle();
        QVERIFY(!ticked(extras, "Tutela concedida") && !ticked(extras, "Justiça gratuita"));
        // The record is unchanged and still holds "sim", so this tick comes from the text passed
        // in.
        extras->load({.codTipo = 5, .codigo = codigo, .infoAdicional = "<Tutela>Sim</Tutela>"});
        settle();
        QVERIFY(ticked(extras, "Tutela concedida"));
    }

    void aMemoBreaksItsLinesWithCrLf()
    {
        Office office;
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = 12});
        // The control separates its lines with a bare line feed, so the carriage return in the
        // composed text is added by the panel. On the way back both kinds of line end are
        // accepted.
        qobject_cast<QPlainTextEdit*>(field(extras, "Resumo dos depoimentos"))->setPlainText("uma\noutra");
        QCOMPARE(extras->montaInfoAdicional(), "<Depoimentos>uma\r\noutra</Depoimentos>");
        extras->load({.codTipo = 12, .infoAdicional = "<Depoimentos>a\r\nb\nc</Depoimentos>"});
        settle();
        QCOMPARE(qobject_cast<QPlainTextEdit*>(field(extras, "Resumo dos depoimentos"))->toPlainText(), "a\nb\nc");
    }

    /// Runs of blanks are stored single, but a task stores its text as typed; an empty percentage has no item.
    void blanksAreCollapsedButInATask()
    {
        Office office;
        // Adds a memo to this type of task, whose two check boxes then come before it in the
        // expected text.
        office.sql("call define_info_adicional('Tb_TpTarefa', 4, 'MEMO', 'Observação', 'Obs')");
        // Both rows type the same "a  b" with two blanks. The normal format stores one blank, the
        // literal one keeps both.
        const struct {
            QString tabela;
            int codTipo;
            Formato formato;
            QString caption, stored;
        } cases[] = {
            {"Tb_TpAndamento", 12, Formato::Normal, "Resumo dos depoimentos", "<Depoimentos>a b</Depoimentos>"},
            {"Tb_TpTarefa", 4, Formato::Literal, "Observação",
             "<Virtual>Não</Virtual><Avisado>Não</Avisado>"
             "<Obs>a  b</Obs>"},
        };
        for (const auto& [tabela, codTipo, formato, caption, stored] : cases) {
            InfoAdicionalPanel* extras = open(tabela, {.codTipo = codTipo}, formato);
            qobject_cast<QPlainTextEdit*>(field(extras, caption))->setPlainText("a  b");
            QCOMPARE(extras->montaInfoAdicional(), stored);
            extras->window()->close();
        }
        // A one-line text field collapses its blanks just as the memo does.
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = 13});
        type(field(extras, "Com quem"), "Dra.  Ana");
        QVERIFY(validaExtras(*extras));
        QCOMPARE(extras->montaInfoAdicional(), "<Contato>Dra. Ana</Contato>");
        extras->window()->close();
        extras = open("Tb_TpAndamento", {.codTipo = 5});
        // Validating a form that nobody has filled in must not add items for its empty amount,
        // percentage, date or list.
        QVERIFY(validaExtras(*extras));
        QCOMPARE(extras->montaInfoAdicional(), "<Tutela>Não</Tutela><Gratuidade>Não</Gratuidade>");
    }

    void keepsWhatWasNotTouched()
    {
        Office office;
        // This text differs from what the panel itself would write: blanks around items, a tag in
        // accented capitals, fields out of order and an item, Antigo, that belongs to no field.
        const QString stored = " <SUCUMBÊNCIA>0.1</SUCUMBÊNCIA><Antigo>a</Antigo>  <Resultado>77</Resultado>";
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = 5, .codigo = 1, .infoAdicional = stored});
        QCOMPARE(shown(extras, "Sucumbência"), "10");
        // Validation alone must not mark the panel as changed, or the next line would get a
        // recomposed text instead of the stored one, blanks included.
        QVERIFY(validaExtras(*extras) && !extras->isChanged());
        QCOMPARE(extras->montaInfoAdicional(), stored);

        click(field(extras, "Tutela concedida"));
        // One change rewrites the whole text: the items follow the order of the fields,
        // SUCUMBÊNCIA goes out as Sucumbencia, check boxes without an item gain "Não", and the
        // unknown Antigo is kept at the end.
        QCOMPARE(extras->montaInfoAdicional(), "<Resultado>77</Resultado><Sucumbencia>0.1</Sucumbencia><Tutela>Sim"
                                               "</Tutela><Gratuidade>Não</Gratuidade><Antigo>a</Antigo>");
        // A change of type drops everything, Antigo included. With no field filled in, the result
        // is null.
        extras->verificaInfoAdicional(13);
        settle();
        QCOMPARE(extras->montaInfoAdicional(), db::Value());
    }

    void numberFieldsDiscardTheKeysThatTheyDoNotTake()
    {
        Office office;
        // "typed" is the keys sent, "edited" what stands while the field has the focus, and "left"
        // what stands after Tab. For the amount, the minus, the full stop, the letter and the
        // second comma of "-2.500,7a,5" are discarded, which leaves "2500,75"; leaving the field
        // then groups it as "2.500,75". A typed full stop is not a decimal sign: "7.5" becomes
        // "75".
        const struct {
            QString tabela;
            int codTipo;
            QString caption, typed, edited, left;
        } cases[] = {
            {"Tb_TpAndamento", 5, "Valor da condenação", "-2.500,7a,5", "2500,75", "2.500,75"},
            {"Tb_TpAndamento", 5, "Sucumbência", "1a2,5,0.", "12,50", "12,5"},
            {"Tb_TpAndamento", 12, "Testemunhas ouvidas", "1a2", "12", "12"},
            {"Tb_TpTarefa", 5, "Distância (km)", "7.5,1,2", "75,12", "75,12"},
        };
        for (const auto& [tabela, codTipo, caption, typed, edited, left] : cases) {
            InfoAdicionalPanel* extras = open(tabela, {.codTipo = codTipo});
            type(field(extras, caption), typed);
            QCOMPARE(shown(extras, caption), edited);
            press(field(extras, caption), Qt::Key_Tab);
            QCOMPARE(shown(extras, caption), left);
            extras->window()->close();
        }

        // In stored text, unlike in typed keys, the full stop is the decimal sign: 2500.75 is
        // shown as "2.500,75".
        InfoAdicionalPanel* extras = open(
            "Tb_TpAndamento", {.codTipo = 5, .codigo = 1, .infoAdicional = "<Vlr_Condenacao>2500.75</Vlr_Condenacao>"});
        auto* valor = qobject_cast<QLineEdit*>(field(extras, "Valor da condenação"));
        QCOMPARE(valor->text(), "2.500,75");
        // A widget that already has the focus gets no focus event from setFocus, so another field
        // is used first. Entering the amount then takes its thousands separator away for editing.
        press(field(extras, "Sucumbência"), Qt::Key_End);
        valor->setFocus(Qt::TabFocusReason);
        QCOMPARE(valor->text(), "2500,75");
    }

    /// A text field takes every character but the apostrophe and the bar; a percentage keeps its digits and comma,
    /// and entering or leaving it tidies a pasted full stop and blanks.
    void textAndPercentFieldsFilterWhatIsTyped()
    {
        Office office;
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = 13});
        type(field(extras, "Com quem"), "d'Ávila|ok");
        QCOMPARE(shown(extras, "Com quem"), "dÁvilaok");
        extras->window()->close();

        extras = open("Tb_TpAndamento", {.codTipo = 5});
        // Key by key the full stop is simply lost, so "12.5a" leaves 125 and not 12,5.
        for (const auto& [typed, kept] : {std::pair{"12.5a", "125"}, std::pair{",5", ",5"}}) {
            type(field(extras, "Sucumbência"), typed);
            QCOMPARE(shown(extras, "Sucumbência"), kept);
        }
        auto* percent = qobject_cast<QLineEdit*>(field(extras, "Sucumbência"));
        press(field(extras, "Valor da condenação"), Qt::Key_End);
        // setText goes past the filter on keys, as a paste could. Entering the field removes the
        // blank and turns the full stop into a comma, and below, leaving it does the same to "3
        // 4.5".
        percent->setText("1 2.5");
        percent->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(percent->text(), "12,5");
        percent->setText("3 4.5");
        press(percent, Qt::Key_Tab);
        QCOMPARE(percent->text(), "34,5");
    }

    void searchesWithTheOtherFields()
    {
        Office office;
        InfoAdicionalPanel* extras = open("Tb_TpTarefa", {.codTipo = 5}, Formato::Literal);
        // The search for a correspondent depends on the town, so with Município empty it must stop
        // with a message instead of opening a list.
        press(field(extras, "Correspondente"), Qt::Key_Return);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Informação Adicional: Município não informado.\n"
                                                         "Campo é obrigatorio para consulta, verifique!"});
        // A search that finds nothing leaves the typed text with a mark after it, and the panel
        // refuses to validate while it is there.
        quickSearch(field(extras, "Município"), "xyz");
        QCOMPARE(shown(extras, "Município"), "xyz (Não Encontrado)");
        QVERIFY(!validaExtras(*extras));
        QCOMPARE(office.dialogs.take().size(), 1);

        lookUp(field(extras, "Município"), "anto");
        QCOMPARE(quickSearch(field(extras, "Correspondente"), ""), QStringList{"Helena Prado Siqueira"});
        pressInList(field(extras, "Correspondente"), Qt::Key_Return);
        const QString text = "<Municipio>103</Municipio><Correspondente>101</Correspondente>";
        QCOMPARE(extras->montaInfoAdicional(), text);

        // The text holds just the keys 103 and 101, so the names shown afterwards have to be
        // looked up again from them.
        extras->load({.codTipo = 5, .codigo = 9999, .infoAdicional = text});
        settle();
        QCOMPARE(shown(extras, "Município"), "Santos");
        QCOMPARE(shown(extras, "Correspondente"), "Helena Prado Siqueira");
    }

    /// A list's statement reaches the server as the office wrote it, each field bound by its whole name.
    void aListTakesTheOtherFieldsByTheirWholeNames()
    {
        Office office;
        // One name begins with the other. If UF were replaced inside @COLUMN_UF2, the list would
        // show "SP2" rather than "RJ".
        office.sql("call define_info_adicional('Tb_TpAndamento', 1, 'STRING', 'Estado', 'UF')");
        office.sql("call define_info_adicional('Tb_TpAndamento', 1, 'STRING', 'Estado do réu', 'UF2')");
        // The line break, the double blank and the accent are there to show whether the statement
        // is tidied or re-encoded on its way to the server.
        const QString sql = "select 1 as Codigo_Hide,\r\n  'réu  em ' || @COLUMN_UF2::text as UtilizarBusca";
        office.sql("call define_info_adicional('Tb_TpAndamento', 1, 'COMBO_SQL', 'Foro', 'Foro', p_consulta => ?)",
                   {sql});
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = 1});
        type(field(extras, "Estado"), "SP");
        type(field(extras, "Estado do réu"), "RJ");
        // The connection is tied to this object and ends with it, so the lambda is not called
        // after the test, when the list it refers to is gone.
        QObject listener;
        QStringList sent;
        connect(&db::QueryLog::instance(), &db::QueryLog::insereLog, &listener, [&](const QString& text) {
            if (text.contains("UtilizarBusca"))
                sent << text;
        });
        QCOMPARE(quickSearch(field(extras, "Foro"), "x"), QStringList{"réu  em RJ"});
        QCOMPARE(sent.size(), 1);
        // The comparison stops just before the place of @COLUMN_UF2, where the bound field stands
        // in the statement that is sent.
        QVERIFY2(sent.first().contains("Codigo_Hide,\r\n  'réu  em ' || "), qPrintable(sent.first()));
    }

    // The fields are judged one by one in their order, and the first refusal ends the judging.
    void refusesWhatTheDatabaseRefuses()
    {
        Office office;
        office.sql(
            "call define_info_adicional('Db_Pessoa', 2, 'COMBOBOX', 'Sede', 'Sede', true, p_lista => 'Tb_Municipio')");
        noteJudgements(office);
        InfoAdicionalPanel* extras = open("Db_Pessoa", {.codTipo = 2}, Formato::Captions);
        type(field(extras, "Inscrição estadual"), "nenhuma");
        QVERIFY(!validaExtras(*extras));
        // The first field was refused, so Capital social and Sede must not have been judged at
        // all.
        QCOMPARE(judged(office), "Inscrição estadual=nenhuma");
        type(field(extras, "Inscrição estadual"), "ISENTO");
        QVERIFY(!validaExtras(*extras));
        // A list with nothing chosen is judged as 0, and an empty amount as an empty text. After a
        // refusal the focus goes to the field at fault.
        QCOMPARE(judged(office), "Inscrição estadual=ISENTO Capital social= Sede=0");
        QCOMPARE(extras->window()->focusWidget(), field(extras, "Sede"));
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Info. Adicional: Informe os números da inscrição estadual, ou ISENTO.",
                              "Quorvan - Info. Adicional: Informe o campo Sede."}));
        chooseItem(field(extras, "Sede"), "Santos");
        QVERIFY(validaExtras(*extras));
        QCOMPARE(judged(office), "Inscrição estadual=ISENTO Capital social= Sede=103");
        // In this format the captions serve as tags, accents and blanks included, and the empty
        // Capital social keeps an empty item, where the normal format leaves it out.
        QCOMPARE(extras->montaInfoAdicional(),
                 "<Inscrição estadual>ISENTO</Inscrição estadual><Capital social></Capital social><Sede>103</Sede>");
    }

    // What each kind sends to be judged, and the first refusal that the editor shows.
    void sendsEachKindsValueToBeJudged()
    {
        Office office;
        // The name serves as both caption and tag. The combo box alone gets a list and Vara alone
        // an expression, so the digits that Vara asks for are the one rule here that typed text
        // can break.
        for (const auto& [tipo, nome] : {std::pair{"STRING", "Comarca"},
                                         {"TIME", "Hora"},
                                         {"COMBOBOX", "Rito"},
                                         {"CHECKBOX", "Urgente"},
                                         {"STRING", "Vara"},
                                         {"STRING", "Juiz"}})
            office.sql("call define_info_adicional('Tb_TpAndamento', 1, ?, ?, ?, p_lista => ?::regclass, "
                       "p_expressao => ?, p_mensagem => 'Valor inválido para Vara')",
                       {tipo, nome, nome, QString(tipo) == "COMBOBOX" ? db::Value("Tb_Municipio") : db::Value(),
                        QString(nome) == "Vara" ? db::Value("[0-9]+") : db::Value()});
        noteJudgements(office);
        InfoAdicionalPanel* extras = open("Tb_TpAndamento", {.codTipo = 1});
        type(field(extras, "Comarca"), "Santos");
        type(field(extras, "Hora"), "25:99:00");
        type(field(extras, "Vara"), "3ª");
        type(field(extras, "Juiz"), "Ana");
        // An unreadable time is refused before anything is judged, not judged as no value.
        QVERIFY(!validaExtras(*extras));
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList{"Quorvan - Informação Adicional: Hora inválida no campo \"Hora\": 25:99:00"});
        // Comarca comes before Hora and holds a good value, yet it was not judged either: the
        // values of the whole form are read before the first one is sent.
        QCOMPARE(judged(office), "");
        type(field(extras, "Hora"), "");
        QVERIFY(!validaExtras(*extras));
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Info. Adicional: Valor inválido para Vara"});
        QCOMPARE(extras->window()->focusWidget(), field(extras, "Vara"));
        // The cleared time is sent as null and the unchosen list as 0. The check box Urgente,
        // between Rito and Vara, is not sent, and Juiz is missing because the judging ended at
        // Vara.
        QCOMPARE(judged(office), "Comarca=Santos Hora=null Rito=0 Vara=3ª");
    }

    void aFailedLoadStopsTheSave()
    {
        Office office;
        // The connection has to be cut before the panel opens, since it is the load inside open
        // that must fail.
        office.setReachable(false);
        InfoAdicionalPanel* extras = open("Db_Pessoa", {.codTipo = 1, .codigo = 1, .infoAdicional = "<RG>1</RG>"});
        QVERIFY(child(extras, "LblErroInfoAdicional")->isVisible());
        // Fields that could not be read cannot be checked, so validation refuses, with one
        // message, instead of letting the record be saved without them.
        QVERIFY(!validaExtras(*extras));
        QCOMPARE(office.dialogs.take().size(), 1);

        office.setReachable(true);
        // Nothing calls load again: validation itself repeats the failed reading, and the text
        // given at the start is still there to fill RG.
        QVERIFY(validaExtras(*extras));
        QCOMPARE(shown(extras, "RG"), "1");
    }
};

QUORVAN_TEST_MAIN(TestExtra)
#include "tst_extra.moc"
