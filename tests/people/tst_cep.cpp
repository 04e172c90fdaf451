#include "shared/navigation.h"
#include "shared/requests/cep.h"
#include "support/grid.h"
#include "support/test.h"
#include "ui/statepane.h"

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// Asks, and keeps what it is answered.
struct Opener : QObject {
    void ask(const EnderecoCep& digitado)
    {
        Navigation::open(AbreBuscaCep{.digitado = digitado,
                                      .achouEndereco = {this, [this](const EnderecoCep& e) { enderecos.append(e); }},
                                      .achouCep = {this, [this](const EnderecoCep& e) { ceps.append(e.cep); }},
                                      .faltou = {this, [this](AbreBuscaCep::Campo campo) { faltas.append(campo); }}});
    }

    QList<EnderecoCep> enderecos;
    QStringList ceps;
    QList<AbreBuscaCep::Campo> faltas;
};

} // namespace

class TestCep : public QObject {
    Q_OBJECT

private slots:
    void searchesInBothDirections()
    {
        Office office;
        Opener opener;
        opener.ask({.cep = " 11060 -000"});
        click(window("FrmBuscaCEP"), "BtnSelecionar");
        QCOMPARE(opener.enderecos, QList({EnderecoCep{"11060-000", "Avenida Ana Costa", "Gonzaga", 103, "Santos"}}));

        opener.ask({"0131010", " PAULISTA", "bela  vista", 101});
        auto* grid = child<ui::ResultGrid>(window("FrmBuscaCEP"), "GridCEP");
        screenshot(grid->window(), "cep");
        QCOMPARE(grid->visibleColumns(), QList({1, 2, 3, 5, 6}));
        QCOMPARE(grid->shownCount(), 3);
        doubleClickRow(grid, 2);
        QCOMPARE(opener.ceps, QStringList{"01310-200"});
        QCOMPARE(opener.enderecos.size(), 1);
        QVERIFY(!findWindow("FrmBuscaCEP"));
    }

    void namesTheMissingField()
    {
        using enum AbreBuscaCep::Campo;
        Office office;
        Opener opener;
        opener.ask({"0131010", " ", "Centro", 101});
        opener.ask({"", "Rua", "", 101});
        opener.ask({"", "Rua", "Centro", 0});
        QCOMPARE(opener.faltas, QList({Endereco, Bairro, Municipio}));
        QCOMPARE(office.dialogs.takeTexts().at(1),
                 "Quorvan - Cad. Pes. Endereço: Informe o Bairro para efetuar a busca de cep!");
        QVERIFY(!findWindow("FrmBuscaCEP"));
    }

    void answersNothingWithoutARow()
    {
        Office office;
        Opener opener;
        for (const auto state : {ui::StatePane::State::Empty, ui::StatePane::State::Error}) {
            office.setReachable(state == ui::StatePane::State::Empty);
            opener.ask({.cep = "99999999"});
            click(window("FrmBuscaCEP"), "BtnSelecionar");
            QCOMPARE(child<ui::StatePane>(window("FrmBuscaCEP"), "PnlGrid")->state(), state);
        }
        QVERIFY(opener.enderecos.isEmpty());
    }
};

QUORVAN_TEST_MAIN(TestCep)
#include "tst_cep.moc"
