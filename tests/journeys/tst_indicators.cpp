/*
 * Runs the indicator dashboard against the office's database and compares what it shows with
 * figures that the tests count themselves in SQL. Each test opens its own journey and reaches the
 * dashboard through its tile, and since tiles, score and charts load after the window appears, it
 * waits for a panel or label before reading it. The helpers read a chart in two ways: through the
 * data and caption that its panel holds, and through the items in its graphics scene, which show
 * what was really drawn. Tests that need special data change the chart queries or replace the
 * score function in the database, and must do so before the part that reads them is loaded.
 */
#include "indicators/chartpanel.h"
#include "indicators/dashboard.h"
#include "platform/library.h"
#include "shared/session.h"
#include "support/gui.h"
#include "support/journey.h"
#include "support/test.h"
#include "ui/statepane.h"

#include <QComboBox>
#include <QGraphicsObject>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

using namespace quorvan;
using indicators::ChartPanel;

namespace {

// Returns as soon as the window exists. Its score and charts may still be loading then, so callers
// wait for what they read.
QWidget* abreDashboard(test::Journey& journey)
{
    journey.clickTile(Modulo::Indicador);
    return test::window("FrmModuloKPI");
}

/// The chart of the area as it stands, not one of an earlier build that waits to be destroyed.
ChartPanel* chart(QWidget* dashboard, int codigo)
{
    // After a rebuild, old and new panels can share one object name, so the name alone does not
    // settle which is meant. A panel that is hidden, or whose parent is, gets skipped.
    for (ChartPanel* panel : dashboard->findChildren<ChartPanel*>("PanelRepChart" + QString::number(codigo))) {
        if (!panel->isHidden() && !panel->parentWidget()->isHidden())
            return panel;
    }
    // Null is an ordinary answer while charts are being built or when the user has none, so waits
    // test the pointer before they follow it.
    return nullptr;
}

// Drawn means that the caption is gone and there is at least one category. A chart that still
// waits, one that shows an error and one whose query found no rows all count as not drawn.
bool desenhado(ChartPanel* panel)
{
    if (!panel)
        return false;
    return panel->legenda().isEmpty() && !panel->dados().categorias.isEmpty();
}

// Adds one series over all its categories. An index beyond the last series gives an empty one, and
// so a sum of 0.
double soma(const ChartPanel* panel, int serie)
{
    double total = 0;
    for (const double valor : panel->dados().series.value(serie).valores)
        total += valor;
    return total;
}

/// The first day of the period of so many months, as the office counts it; 0 months is all the history.
QString desde(int meses)
{
    // The result is SQL text to be joined to a query, not a date: 36 gives "(current_date -
    // interval '36 months')::date", which the database works out on its own clock.
    return meses == 0 ? "date '1900-01-01'" : QString("(current_date - interval '%1 months')::date").arg(meses);
}

/// The value axis of a chart as the module drew it: its top and its number of ticks.
std::pair<double, int> eixoDeValores(const ChartPanel* panel)
{
    // Qt Charts draws in a QGraphicsView, so the chart's parts are reached through the scene of
    // that view.
    auto* view = qobject_cast<QGraphicsView*>(panel->findChild<QWidget*>("ChartView"));
    for (QGraphicsItem* item : view->scene()->items()) {
        const QGraphicsObject* objeto = item->toGraphicsObject();
        // Plain graphics items are no QObjects and give null here; the empty list lets the loop
        // pass over them.
        for (const QObject* eixo : objeto ? objeto->findChildren<QObject*>() : QList<QObject*>()) {
            // The axis is known by its class name and read through its properties, so this test
            // needs no header of the chart library.
            if (eixo->inherits("QValueAxis"))
                return {eixo->property("max").toDouble(), eixo->property("tickCount").toInt()};
        }
    }
    // Without a value axis the result is 0 and 0, which the callers' check for at least two ticks
    // turns into a failure.
    return {};
}

/// The texts that a chart writes, as drawn: its axes' labels and the values over its bars.
QStringList escritos(const ChartPanel* panel)
{
    QStringList textos;
    auto* view = qobject_cast<QGraphicsView*>(panel->findChild<QWidget*>("ChartView"));
    // The scene lists its items by stacking, not from left to right, so callers look for a text in
    // the list and do not rely on its place.
    for (QGraphicsItem* item : view->scene()->items()) {
        if (const auto* texto = dynamic_cast<const QGraphicsTextItem*>(item); texto && texto->isVisible())
            textos.append(texto->toPlainText());
    }
    return textos;
}

/// The texts of a chart that are drawn beyond its view, wholly or in part.
QStringList foraDaVista(const ChartPanel* panel)
{
    QStringList fora;
    auto* view = qobject_cast<QGraphicsView*>(panel->findChild<QWidget*>("ChartView"));
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* escrito = dynamic_cast<const QGraphicsTextItem*>(item);
        // The text's rectangle goes from scene to viewport coordinates, and must lie there
        // entirely: a label with one edge outside is reported too. Empty labels are passed over,
        // since nothing of them can be seen.
        if (escrito && escrito->isVisible() && !escrito->toPlainText().isEmpty()
            && !view->viewport()->rect().contains(view->mapFromScene(escrito->sceneBoundingRect()).boundingRect()))
            fora.append(escrito->toPlainText());
    }
    return fora;
}

QString texto(const QWidget* parent, const QString& name)
{
    return test::child<QLabel>(parent, name)->text();
}

} // namespace

// Qt Test runs the slots in the order in which they are declared, and the first one depends on
// that.
class Indicators : public QObject {
    Q_OBJECT

private slots:
    // First, since the program keeps the module once it has loaded it.
    void aMissingChartModuleIsToldInEachChartsPlace()
    {
        QFile module(platform::codeFolder() + '/' + chartModuleFile);
        // Kept apart because a successful rename makes the QFile carry the new name, and the old
        // one is needed to put the module back.
        const QString nome = module.fileName();
        QVERIFY(module.rename(nome + ".fora"));
        // Declared before the journey, so it runs after the journey has ended, and also when a
        // check below leaves the test early. Without it the later tests would find no module.
        const auto devolve = qScopeGuard([&] { module.rename(nome); });
        test::Journey journey;
        QWidget* dashboard = abreDashboard(journey);
        // The panel appears first with a caption that asks the user to wait, so the wait ends only
        // when that caption has given way to the outcome.
        test::waitFor([&] { return chart(dashboard, 103) && !chart(dashboard, 103)->legenda().contains("aguarde"); },
                      "the lines");
        QVERIFY(chart(dashboard, 103)->legenda().startsWith("Os gráficos não puderam ser carregados"));
        // One missing module must not hold up the whole dashboard: the list of progress bars is
        // still filled.
        test::waitFor([&] { return desenhado(chart(dashboard, 105)); }, "the progress list, which needs no module");
    }

    // One long pass over a single dashboard: tiles, score, the charts' drawing at two widths,
    // their figures, then the controls that reload them. The steps build on each other, as the
    // later ones expect the full width and the first period as loaded.
    void drawsTheFiveKindsFromTheOfficesData()
    {
        test::Journey journey;
        QWidget* dashboard = abreDashboard(journey);
        for (const int codigo : {101, 102, 103})
            test::child(dashboard, "PanelINDI" + QString::number(codigo));
        // The first tile is the selected one when the dashboard opens.
        QVERIFY(test::child(dashboard, "SelIndicador101")->isVisible());
        QVERIFY(!test::child(dashboard, "SelIndicador102")->isVisible());

        // The rings' figures, against the office's own counts for the user.
        const QString user =
            journey.scalar("select Cod_User from Tb_Usuario where Nome = 'Helena Vasconcelos'").toString();
        // A ring paints its figure, so the test reads it from the accessible name, as the part
        // after the last ": ". That part has to be the bare number, with no percent sign.
        const auto anel = [&](int codigo) {
            return test::child(dashboard, "PanelINDI" + QString::number(codigo))->accessibleName().section(": ", -1);
        };
        // Both arguments are whole count queries. The share is a whole percentage cut down, not
        // rounded: 2 of 3 gives 200 / 3 = 66. An empty total gives 0 instead of a division by
        // zero.
        const auto parte = [&](const QString& de, const QString& em) {
            const int todo = journey.scalar(em).toInt();
            return QString::number(todo == 0 ? 0 : 100 * journey.scalar(de).toInt() / todo);
        };
        const QString tarefas = "select count(*) from Db_Tarefa where Bit_Ativo and Cod_UserResponsavel = " + user;
        // The upper bound is the start of tomorrow, exclusive, so whatever was closed today counts
        // at any hour.
        const QString ano = " and Dt_Baixa >= " + desde(12) + " and Dt_Baixa < current_date + 1";
        QCOMPARE(anel(101),
                 parte(tarefas + " and Cod_StatusTarefa = 4" + ano, tarefas + " and Cod_StatusTarefa in (4, 5)" + ano));
        // Of the tasks in status 1, the share whose limit is today or later.
        QCOMPARE(anel(102), parte(tarefas + " and Cod_StatusTarefa = 1 and Dt_Limite >= current_date",
                                  tarefas + " and Cod_StatusTarefa = 1"));
        const QString ativos = "select count(*) from Db_Processo where Bit_Ativo";
        // The subquery only asks whether a folder has a recent entry, so a case with ten of them
        // still counts once.
        QCOMPARE(anel(103), parte(ativos
                                      + " and Cod_Pasta in (select Cod_Pasta from Db_Andamento where Bit_Ativo and "
                                        "Dt_Andamento >= current_date - 365)",
                                  ativos));
        // The main window is away while the dashboard is open; the double click near the end of
        // this test brings it back.
        QVERIFY(!test::findWindow("FrmPrincipal"));
        test::waitFor([&] { return texto(dashboard, "LblApelidoUser") == "Helena Vasconcelos"; }, "the score");
        QCOMPARE(texto(dashboard, "LblNota"), "7,5");
        QCOMPARE(texto(dashboard, "LblCargo"), "Diretoria");

        const QList<int> codigos{101, 102, 103, 104, 105};
        test::waitFor(
            [&] { return std::ranges::all_of(codigos, [&](int c) { return desenhado(chart(dashboard, c)); }); },
            "five charts");
        // Charts 101 to 104 are drawn by the chart module. Chart 105 has no such view and consists
        // of one progress bar for each category.
        for (const int codigo : {101, 102, 103, 104})
            QVERIFY(chart(dashboard, codigo)->findChild<QWidget*>("ChartView"));
        QCOMPARE(chart(dashboard, 105)->findChildren<QWidget*>("BarraProgresso").size(),
                 chart(dashboard, 105)->dados().categorias.size());
        test::screenshot(dashboard, "indicator-dashboard");
        // Bars and points meet gridlines at whole numbers, and the tallest stays under the top.
        for (const int codigo : {102, 103, 104}) {
            const auto [topo, marcas] = eixoDeValores(chart(dashboard, codigo));
            // Comes before the division: it stops at an axis that was not found, which reads as 0
            // ticks, and at a single tick, which would divide by zero.
            QVERIFY2(marcas >= 2, qPrintable(QString::number(codigo)));
            // Counted from zero, n ticks enclose n - 1 gaps: a top of 12 with 4 ticks gives steps
            // of 4, while a top of 10 would give 3.33 and fail.
            const double passo = topo / (marcas - 1);
            QVERIFY2(passo >= 1 && passo == std::floor(passo),
                     qPrintable(QString("%1: %2 / %3").arg(codigo).arg(topo).arg(marcas)));
            double maior = 0;
            for (const auto& serie : chart(dashboard, codigo)->dados().series)
                for (const double valor : serie.valores)
                    maior = std::max(maior, valor);
            QVERIFY(maior <= topo);
        }
        // The axis writes amounts as money, with their thousands apart, and counts as bare numbers.
        const QStringList depositos = escritos(chart(dashboard, 104));
        // The pattern wants at least one group of thousands and nothing after it: "R$ 20.000"
        // matches, "R$ 20000" and "R$ 20.000,00" do not. Cents belong to the values over the bars,
        // not to the axis.
        QVERIFY2(depositos.contains("R$ 0")
                     && depositos.indexOf(QRegularExpression("^R\\$ \\d{1,3}(\\.\\d{3})+$")) >= 0,
                 qPrintable(depositos.join('|')));
        test::screenshotAtBothScales(chart(dashboard, 104), "indicator-deposits");
        const QStringList contagens = escritos(chart(dashboard, 103));
        QVERIFY2(contagens.contains("0") && !contagens.join('|').contains("R$"), qPrintable(contagens.join('|')));
        // Names under the bars wrap where they would not fit, and are never cut.
        for (const int codigo : {102, 104}) {
            const QStringList textos = escritos(chart(dashboard, codigo));
            // Qt Charts ends a label that it had to shorten with three dots.
            QVERIFY2(std::ranges::none_of(textos, [](const QString& t) { return t.endsWith("..."); }),
                     qPrintable(textos.join('|')));
        }
        // As narrow as at 200 % on a small screen, the charts side by side keep their period boxes whole.
        const QSize tamanho = dashboard->size();
        // Only the width changes. The former size is kept because the checks further down go back
        // to it.
        dashboard->resize(700, tamanho.height());
        // Layouts and charts follow a resize through events, so these must be handled before
        // anything is measured.
        test::settle();
        for (const int codigo : {101, 102}) {
            const QWidget* periodo = test::child(chart(dashboard, codigo), "CategoriaPeriodo");
            // The visible region leaves out whatever a parent cuts off, so it is as large as the
            // box only when the whole box can be seen.
            QCOMPARE(periodo->visibleRegion().boundingRect().size(), periodo->size());
        }
        // There no name is cut, beside the ring or under the bars.
        for (const int codigo : {101, 102}) {
            const QStringList textos = escritos(chart(dashboard, codigo));
            QVERIFY2(std::ranges::none_of(textos, [](const QString& t) { return t.endsWith("..."); }),
                     qPrintable(textos.join('|')));
        }
        // The names under the bars are written whole, in lines that the chart shows.
        {
            QCOMPARE(foraDaVista(chart(dashboard, 102)), QStringList());
            QStringList nomes;
            // Undoes the wrapping before the comparison: a hyphen followed by a line break is
            // removed with the break, and other breaks become single spaces. "Respon-" over
            // "sável" reads "Responsável" again. The loop takes a copy, since replace changes the
            // string.
            for (QString escrito : escritos(chart(dashboard, 102)))
                nomes.append(escrito.replace(QRegularExpression("-\\s+"), "").simplified());
            for (const QString& nome : chart(dashboard, 102)->dados().categorias)
                QVERIFY2(nomes.contains(nome), qPrintable(nome + " in " + nomes.join('|')));
        }
        test::screenshot(dashboard, "indicator-narrow");
        dashboard->resize(tamanho);
        test::settle();
        test::child<QScrollArea>(dashboard, "PnlChartPai")->ensureWidgetVisible(chart(dashboard, 105));
        test::screenshot(dashboard, "indicator-lines");
        test::child<QScrollArea>(dashboard, "PnlChartPai")->ensureWidgetVisible(chart(dashboard, 101));

        // The second period is shown and loaded.
        QCOMPARE(test::child<QComboBox>(chart(dashboard, 101), "CategoriaPeriodo")->currentText(), "Últimos 3 anos");
        // Matches the period that the box shows, 36 months. The queries below end in ">= " so that
        // this text completes them.
        const QString tres = desde(36);
        // Each case falls into one slice, so the slices together must give the number of cases in
        // the period. A case without an entry date counts by the day it was registered.
        QCOMPARE(soma(chart(dashboard, 101), 0),
                 journey
                     .scalar("select count(*) from Db_Processo where Bit_Ativo and coalesce(Dt_Entrada, "
                             "Dt_Cadastro::date) >= "
                             + tres)
                     .toInt());
        // The chart's two series split the closed tasks by status: the first holds status 4, the
        // second status 5.
        QCOMPARE(soma(chart(dashboard, 102), 0),
                 journey
                     .scalar("select count(*) from Db_Tarefa where Bit_Ativo and Cod_StatusTarefa = 4 and Dt_Baixa >= "
                             + tres)
                     .toInt());
        QCOMPARE(soma(chart(dashboard, 102), 1),
                 journey
                     .scalar("select count(*) from Db_Tarefa where Bit_Ativo and Cod_StatusTarefa = 5 and Dt_Baixa >= "
                             + tres)
                     .toInt());
        // Entries dated in the future are left out at the upper end.
        const QString andamentos = "select count(*) from Db_Andamento where Bit_Ativo and Dt_Andamento <= current_date "
                                   "and Dt_Andamento >= "
                                 + tres;
        QCOMPARE(soma(chart(dashboard, 103), 0), journey.scalar(andamentos).toInt());
        // The second line counts only what the dashboard's user recorded: user 1 here, user 7 in
        // the test of the picker.
        QCOMPARE(soma(chart(dashboard, 103), 1), journey.scalar(andamentos + " and Cod_UserCadastro = 1").toInt());
        // A sum over no rows is null in SQL, hence the coalesce to 0. The amount is compared as a
        // double, which QCOMPARE does with a small tolerance.
        QCOMPARE(soma(chart(dashboard, 104), 0),
                 journey
                     .scalar("select coalesce(sum(Vlr_Principal), 0) from Db_Deposito where Bit_Ativo and "
                             "coalesce(Dt_Deposito, Dt_Cadastro::date) >= "
                             + tres)
                     .toDecimal()
                     .toDouble());
        QCOMPARE(chart(dashboard, 102)->dados().series.value(0).cor, QColor("#8B0000")); // palette index 1
        // The list has one line for each person responsible for a closed task in the period,
        // however many tasks that person has.
        QCOMPARE(chart(dashboard, 105)->dados().categorias.size(),
                 journey
                     .scalar("select count(distinct Cod_UserResponsavel) from Db_Tarefa where Bit_Ativo and "
                             "Cod_StatusTarefa in (4, 5) and Dt_Baixa >= "
                             + tres)
                     .toInt());

        // Another period reloads that chart alone.
        const indicators::DadosChart antes = chart(dashboard, 102)->dados();
        auto* periodo = test::child<QComboBox>(chart(dashboard, 101), "CategoriaPeriodo");
        periodo->setCurrentIndex(3);
        // Setting the index from code does not send this signal, which Qt keeps for a choice made
        // by the user, so the test sends it itself.
        emit periodo->activated(3);
        QCOMPARE(periodo->currentText(), "Todo o período");
        test::waitFor([&] { return desenhado(chart(dashboard, 101)); }, "the donut again");
        QCOMPARE(soma(chart(dashboard, 101), 0),
                 journey.scalar("select count(*) from Db_Processo where Bit_Ativo").toInt());
        // The neighbour's values are compared with the copy taken before the change, as its panel
        // must have stayed as it was.
        QCOMPARE(chart(dashboard, 102)->dados().series.value(0).valores, antes.series.value(0).valores);
        QVERIFY(desenhado(chart(dashboard, 102)));

        // The selected tile's bar does not build its charts again; its title does.
        ChartPanel* desenhada = chart(dashboard, 102);
        QTest::mouseClick(test::child(dashboard, "SelIndicador101"), Qt::LeftButton);
        // The same pointer means the same panel: the click on the bar built nothing anew.
        QCOMPARE(chart(dashboard, 102), desenhada);
        QTest::mouseClick(test::child(test::child(dashboard, "PanelINDI101"), "MmTituloIndicador"), Qt::LeftButton);
        // The new panel must be there as soon as the click returns. The old pointer is only
        // compared and not followed, because its panel may already be gone.
        QVERIFY(chart(dashboard, 102) != desenhada);

        // The "KPI" square brings the main window back at a double click, and the dashboard stays.
        QTest::mouseClick(test::child(dashboard, "PnlAtalho"), Qt::LeftButton);
        // Gives a window that a single click had opened by mistake the time to appear, so that its
        // absence says something.
        test::settle();
        QVERIFY(!test::findWindow("FrmPrincipal"));
        QTest::mouseDClick(test::child(dashboard, "PnlAtalho"), Qt::LeftButton);
        QWidget* principal = test::window("FrmPrincipal");
        QCOMPARE(principal->screen(), dashboard->screen());
        QVERIFY(dashboard->isVisible());
    }

    // Chooses first a user with indicators and a trend, then one with neither, on the same
    // dashboard, to show that nothing of the user before is left where it should not be.
    void thePickerReplacesTilesScoreAndCharts()
    {
        test::Journey journey;
        QWidget* dashboard = abreDashboard(journey);
        test::waitFor([&] { return chart(dashboard, 103) && desenhado(chart(dashboard, 103)); }, "the lines");
        test::waitFor([&] { return texto(dashboard, "LblNota") == "7,5"; }, "the score");
        // The score's colour lives in its style sheet, so comparing style sheets compares colours.
        const QString corAntes = test::child(dashboard, "LblNota")->styleSheet();

        // Opens the picker from the score, checks the rows of users 6 and 7, then chooses the
        // given user and returns once the picker has closed. The dashboard may still be loading at
        // that point, so callers wait for the new name.
        const auto escolhe = [&](int codUser) {
            QTest::mouseDClick(test::child(dashboard, "LblNota"), Qt::LeftButton);
            QWidget* picker = test::window("FrmKPIUsuarios");
            // Picker rows and dashboard tiles share this prefix, with a user's code in one and an
            // indicator's in the other. The search therefore starts at the picker.
            const QString linha = "PanelINDI" + QString::number(codUser);
            test::waitFor([&] { return picker->findChild<QWidget*>(linha) != nullptr; }, "the users");
            // Each user's trend draws its picture; one without a trend has none.
            const auto tendencia = [&](int codigo) {
                return !test::child<QLabel>(picker, "ImgTendencia" + QString::number(codigo))->pixmap().isNull();
            };
            QVERIFY(tendencia(7));
            QVERIFY(!tendencia(6));
            // A score is in its colour with a trend or without.
            for (const int codigo : {6, 7}) {
                // The expected colour comes from the same score function, asked for the signed-in
                // user. Letter case is ignored because a style sheet may write the same
                // hexadecimal colour either way.
                const QString cor =
                    journey.scalar("select Cor from FN_KPI_SCOREUSER(?) where cod_User = ?", {codUsuario(), codigo})
                        .toString();
                QVERIFY(test::child(picker, "LblNOTA" + QString::number(codigo))
                            ->styleSheet()
                            .contains(cor, Qt::CaseInsensitive));
            }
            test::screenshot(picker, "indicator-users");
            QTest::mouseDClick(test::child(picker, linha), Qt::LeftButton);
            test::waitFor([&] { return !test::findWindow("FrmKPIUsuarios"); }, "the picker to close");
        };

        escolhe(7);
        test::waitFor([&] { return texto(dashboard, "LblApelidoUser") == "Marina Albuquerque"; }, "her score");
        QCOMPARE(texto(dashboard, "LblNota"), "10,0");
        const QString corDela = test::child(dashboard, "LblNota")->styleSheet();
        QVERIFY(corDela != corAntes);
        test::waitFor([&] { return chart(dashboard, 103) && desenhado(chart(dashboard, 103)); }, "her lines");
        // The second line now follows the chosen user, although the signed-in user is still the
        // same.
        QCOMPARE(soma(chart(dashboard, 103), 1),
                 journey
                     .scalar("select count(*) from Db_Andamento where Bit_Ativo and Dt_Andamento <= current_date "
                             "and Cod_UserCadastro = 7 and Dt_Andamento >= "
                             + desde(36))
                     .toInt());

        // Someone without indicators: no charts are left of her, and a score without trend keeps the colour that the
        // score had.
        escolhe(6);
        test::waitFor([&] { return texto(dashboard, "LblApelidoUser") == "Tiago Nunes"; }, "his score");
        test::waitFor(
            [&] {
                // The notice stands in the pane that otherwise holds the tiles.
                return test::child<ui::StatePane>(dashboard, "PnlLoadIndicadores")->text()
                    == "Indicadores não parametrizado para este usuario";
            },
            "no indicators");
        QVERIFY(!dashboard->findChild<QWidget*>("PanelINDI101"));
        // Panels hidden while they wait to be destroyed do not count, so this checks what the user
        // can still see.
        for (const int codigo : {101, 102, 103, 104, 105, 106})
            QVERIFY(!chart(dashboard, codigo));
        QVERIFY(!test::child(dashboard, "ImgNota")->isVisible());
        QCOMPARE(test::child(dashboard, "LblNota")->styleSheet(), corDela);
        // Only the score keeps its former colour; the strip above it turns grey.
        QVERIFY(test::child(dashboard, "ShpTopNota")->styleSheet().contains("#808080"));
        test::screenshot(dashboard, "indicator-without-indicators");
    }

    /// A trend is compared as written: another word draws no arrow in the picker, and the score card keeps the
    /// picture that it showed, in the new score's colour.
    void aTrendOfAnotherWordKeepsThePictureBefore()
    {
        test::Journey journey;
        QWidget* dashboard = abreDashboard(journey);
        test::waitFor([&] { return texto(dashboard, "LblNota") == "7,5"; }, "the score");
        auto* imagem = test::child<QLabel>(dashboard, "ImgNota");
        QVERIFY(imagem->isVisible());
        // Copied as an image now, since the label is the same one that will show the next user's
        // score.
        const QImage antes = imagem->pixmap().toImage();
        QVERIFY(!antes.isNull());

        // The real function moves aside and a wrapper takes its name, passing every column on
        // except the trend, which it turns to lower case. This happens after the first score is
        // shown, so the picture kept above comes from the trend as properly written.
        journey.sql("alter function FN_KPI_SCOREUSER(integer) rename to kpi_score_escrito");
        journey.sql(
            "create function FN_KPI_SCOREUSER(p_cod_user integer) returns table (cod_User integer, Nome text, "
            "Grupo text, Foto bytea, Nota text, Tendencia text, Cor text) language sql stable as $$ "
            "select cod_User, Nome, Grupo, Foto, Nota, lower(Tendencia), Cor from kpi_score_escrito(p_cod_user) "
            "$$");
        QTest::mouseDClick(test::child(dashboard, "LblNota"), Qt::LeftButton);
        QWidget* picker = test::window("FrmKPIUsuarios");
        test::waitFor([&] { return picker->findChild<QWidget*>("PanelINDI7") != nullptr; }, "the users");
        // In the picker an unknown word leaves the row without a picture, whereas the score card
        // below keeps its earlier one.
        QVERIFY(test::child<QLabel>(picker, "ImgTendencia7")->pixmap().isNull());
        QTest::mouseDClick(test::child(picker, "PanelINDI7"), Qt::LeftButton);
        test::waitFor([&] { return texto(dashboard, "LblApelidoUser") == "Marina Albuquerque"; }, "her score");

        QVERIFY(imagem->isVisible());
        QCOMPARE(imagem->pixmap().toImage(), antes);
        const QString cor =
            journey.scalar("select Cor from FN_KPI_SCOREUSER(?) where cod_User = 7", {codUsuario()}).toString();
        // Unlike a score with no trend at all, this one gives its colour to both the number and
        // the strip above it.
        QVERIFY(test::child(dashboard, "LblNota")->styleSheet().contains(cor, Qt::CaseInsensitive));
        QVERIFY(test::child(dashboard, "ShpTopNota")->styleSheet().contains(cor, Qt::CaseInsensitive));
    }

    /// An office whose scores list nobody says so in the picker; closing it leaves the dashboard's user.
    void aPickerWithoutUsersSaysSo()
    {
        test::Journey journey;
        QWidget* dashboard = abreDashboard(journey);
        test::waitFor([&] { return !texto(dashboard, "LblApelidoUser").isEmpty(); }, "the user");
        const QString antes = texto(dashboard, "LblApelidoUser");
        journey.sql("alter function FN_KPI_SCOREUSER(integer) rename to kpi_score_escrito");
        // The replacement has the same columns but yields no rows, so the picker meets an empty
        // list and not a failed query.
        journey.sql("create function FN_KPI_SCOREUSER(p_cod_user integer) returns table (cod_User integer, Nome text, "
                    "Grupo text, Foto bytea, Nota text, Tendencia text, Cor text) language sql stable as $$ "
                    "select * from kpi_score_escrito(p_cod_user) where false $$");
        QTest::mouseDClick(test::child(dashboard, "LblNota"), Qt::LeftButton);
        QWidget* picker = test::window("FrmKPIUsuarios");
        auto* estado = test::child<ui::StatePane>(picker, "PnlListaUsuarios");
        test::waitFor([&] { return estado->state() == ui::StatePane::State::Empty; }, "the empty list");
        QCOMPARE(estado->text(), "Nenhum Usuario Encontrado");
        QVERIFY(!picker->findChild<QWidget*>("PanelINDI7"));
        picker->close();
        test::waitFor([&] { return !test::findWindow("FrmKPIUsuarios"); }, "the picker to close");
        // Lets anything that closing the picker might have set off take effect before the name is
        // compared.
        test::settle();
        QCOMPARE(texto(dashboard, "LblApelidoUser"), antes);
    }

    /// Values over bars and points, and beside a ring, carry their thousands apart, and "R$" with cents for money.
    void writesValuesAsTheOfficeWritesNumbers()
    {
        test::Journey journey;
        // The queries are changed before the dashboard opens, so its first load already uses them.
        // The $$ quotes of PostgreSQL let the inner query keep its own single quotes. Its first
        // column names the categories and each further column is a series.
        journey.sql(R"(update Tb_KPIChart set Tipo = '2', SQL_Chart = $$
select 'Banco A' as "Banco", 80000.00::numeric as "Principal" union all select 'Banco B', 1234.50$$
where Cod_Chart = 104)");
        // The values lie on both sides of a thousand, so the separator must appear in 1.200 and
        // 2.500 and stay away from 35.
        journey.sql(R"(update Tb_KPIChart set SQL_Chart = $$
select 'Ana' as "Responsável", 1200 as "No prazo", 35 as "Em atraso" union all select 'Rui', 2500, 0$$
where Cod_Chart = 102)");
        journey.sql(R"(update Tb_KPIChart set SQL_Chart = $$
select 'jan/24' as "Mês", 1500 as "Escritório" union all select 'fev/24', 12000$$ where Cod_Chart = 103)");
        journey.sql(R"(update Tb_KPIChart set SQL_Chart = $$
select 'Inicial' as "Fase", 1200 as "Processos" union all select 'Recursal', 4$$ where Cod_Chart = 101)");
        QWidget* dashboard = abreDashboard(journey);
        const QList<int> codigos{101, 102, 103, 104};
        test::waitFor(
            [&] { return std::ranges::all_of(codigos, [&](int c) { return desenhado(chart(dashboard, c)); }); },
            "the charts");
        test::settle();
        // Naming the type lets the braces in the loop below form one list of cases.
        struct Caso {
            int codigo;
            QStringList valores;
        };
        // A ring writes the name and the value together, "Inicial: 1.200", while bars and points
        // write the value alone. For the deposits, 1234.50 must come out as "R$ 1.234,50".
        for (const auto& [codigo, valores] :
             {Caso{101, {"Inicial: 1.200", "Recursal: 4"}}, Caso{102, {"1.200", "35", "2.500"}},
              Caso{103, {"1.500", "12.000"}}, Caso{104, {"R$ 80.000,00", "R$ 1.234,50"}}}) {
            const QStringList textos = escritos(chart(dashboard, codigo));
            for (const QString& valor : valores)
                QVERIFY2(textos.contains(valor),
                         qPrintable(QString("%1: %2 in %3").arg(codigo).arg(valor, textos.join('|'))));
            QVERIFY2(textos.indexOf(QRegularExpression("\\d{4}")) < 0, qPrintable(textos.join('|')));
        }
        // Each is written whole within the chart.
        for (const int codigo : {102, 103, 104})
            QCOMPARE(foraDaVista(chart(dashboard, codigo)), QStringList());
        test::child<QScrollArea>(dashboard, "PnlChartPai")->ensureWidgetVisible(chart(dashboard, 104));
        test::screenshot(dashboard, "indicator-values");
        test::screenshotAtBothScales(chart(dashboard, 102), "indicator-counts");
    }

    void aChartThatFailsKeepsItsCaption()
    {
        test::Journey journey;
        // The table does not exist, so the query of this chart fails in the database while the
        // others run.
        journey.sql("update Tb_KPIChart set SQL_Chart = 'select * from Tb_NaoExiste' where Cod_Chart = 104");
        QWidget* dashboard = abreDashboard(journey);
        // Chart 104 is left out of the wait: a chart with a caption never counts as drawn, and the
        // wait would not end.
        const QList<int> outros{101, 102, 103, 105};
        test::waitFor(
            [&] {
                return std::ranges::all_of(
                    outros, [&](int c) { return chart(dashboard, c) && desenhado(chart(dashboard, c)); });
            },
            "the other charts");
        // The failure leaves the chart with the caption it had while loading.
        QCOMPARE(chart(dashboard, 104)->legenda(), "Pesquisando, aguarde...");
        test::child<QScrollArea>(dashboard, "PnlChartPai")->ensureWidgetVisible(chart(dashboard, 104));
        test::screenshot(dashboard, "indicator-failed-chart");
    }
};

// The class with Q_OBJECT is declared in a source file, so the code that moc generates for it is
// included at the end, after the class is complete.
QUORVAN_TEST_MAIN(Indicators)
#include "tst_indicators.moc"
