#include "files/inbox.h"
#include "inbox/panel.h"
#include "publications/module.h"
#include "shared/session.h"
#include "support/journey.h"
#include "support/mainthread.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// Where each widget stood as it was first painted.
class FirstPaints : public QObject {
public:
    FirstPaints() { qApp->installEventFilter(this); }
    ~FirstPaints() override { qApp->removeEventFilter(this); }

    std::optional<QRect> of(const QWidget* widget) const
    {
        const auto found = m_geometries.constFind(widget);
        return found == m_geometries.cend() ? std::nullopt : std::optional(*found);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (const auto* widget = qobject_cast<const QWidget*>(watched);
            widget && event->type() == QEvent::Paint && !m_geometries.contains(widget))
            m_geometries.insert(widget, widget->geometry());
        return false;
    }

private:
    QHash<const QWidget*, QRect> m_geometries;
};

} // namespace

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
        QVERIFY(!findWindow("FrmPrincipal")); // Hidden behind the module, as the tray or the module brings it back.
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

    void theModulesAreFirstPaintedLaidOutAsTheyStay()
    {
        // The empty states place their pictures for the room that they are given as the window first shows: painted
        // before that was laid out, the window was painted over again at once, their texts and pictures elsewhere.
        Journey journey;
        for (const auto& [modulo, nome, partes] : {std::tuple{Modulo::Publicacao, "FrmModuloPublicacao", 4},
                                                   std::tuple{Modulo::Cadastro, "FrmModuloCadProcesso", 2}}) {
            const FirstPaints paints;
            journey.clickTile(modulo);
            auto* janela = qobject_cast<ui::Window*>(window(nome));
            settle();
            int vistas = 0;
            for (const QWidget* parte : janela->findChildren<QWidget*>()) {
                if (!parte->isVisible() || (parte->objectName() != "ImgEstado" && parte->objectName() != "LblEstado"))
                    continue;
                const std::optional<QRect> pintada = paints.of(parte);
                const QString onde = parte->parentWidget()->parentWidget()->objectName() + " " + parte->objectName();
                QVERIFY2(pintada, qPrintable(onde + " shown after the first paint"));
                // The column may yet take a scroll bar, which narrows it.
                QCOMPARE(std::pair(pintada->y(), pintada->height()), std::pair(parte->y(), parte->height()));
                ++vistas;
            }
            QCOMPARE(vistas, partes); // Every text shown, and the pictures that have the room.
            janela->finish();
            settle();
        }
    }
};

QUORVAN_TEST_MAIN(Publications)
#include "tst_publications.moc"
