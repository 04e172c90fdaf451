#include "files/inbox.h"
#include "inbox/panel.h"
#include "publications/module.h"
#include "shared/session.h"
#include "support/journey.h"
#include "support/mainthread.h"
#include "support/test.h"
#include "support/transfers.h"

#include <QDir>
#include <QLabel>

using namespace quorvan;
using namespace quorvan::test;

class Publications : public QObject {
    Q_OBJECT

private slots:
    void thePubTileOpensThePublicationsOfTheInbox()
    {
        Journey journey;
        const QDir gazetas(QUORVAN_GAZETTES);
        const QString nome = gazetas.entryList({"*.pdf"}, QDir::Files, QDir::Name).value(0);
        Session::current().store()->upload(gazetas.filePath(nome), {files::publicacao, nome});

        // The module asks the right to mirror the inbox on a worker, and the main thread never waits.
        const MainThreadStatements sent;
        journey.clickTile(Modulo::Publicacao);
        auto* modulo = qobject_cast<publications::TFrmModuloPublicacao*>(window("FrmModuloPublicacao"));
        QVERIFY(modulo);
        finishTransfers();
        const QStringList waited = sent.taken();
        QVERIFY2(waited.isEmpty(), qPrintable(waited.join(" | ")));
        QCOMPARE(modulo->inbox()->arquivos(), QStringList({nome}));
        QCOMPARE(child<QLabel>(modulo, "LblQntAProcessar")->text(), "1");

        // One window at a time: the tile brings it back.
        journey.clickTile(Modulo::Publicacao);
        QCOMPARE(qobject_cast<publications::TFrmModuloPublicacao*>(window("FrmModuloPublicacao")), modulo);
        modulo->finish();
        settle();
        QVERIFY(findWindow("FrmPrincipal"));
    }
};

QUORVAN_TEST_MAIN(Publications)
#include "tst_publications.moc"
