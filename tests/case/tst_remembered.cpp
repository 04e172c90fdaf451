#include "case/rememberedtext.h"
#include "platform/paths.h"
#include "shared/background.h"
#include "shared/envelope.h"
#include "support/test.h"

#include <QDir>

using namespace quorvan;
using cases::RememberedText;

class Remembered : public QObject {
    Q_OBJECT

private slots:
    // The file is written on a worker, the newest text last; one made meanwhile reads what is on its way to the disk.
    void keepsTheNewestTextAcrossItsWrites()
    {
        const QString path = QDir(platform::PastaTemporaria()).filePath("Lembrado.inf");
        QFile::remove(path);
        {
            RememberedText busca("Lembrado.inf", "BUSCA");
            QCOMPARE(busca.text(), "");
            for (const QString text : {"Silva", "Souza", "Kobayashi"}) {
                busca.setText(text);
                busca.flush();
            }
            QCOMPARE(RememberedText("Lembrado.inf", "BUSCA").text(), "Kobayashi");
        }
        background::waitForAll();
        QCOMPARE(readEnvelope(path).value_or(EnvelopeRecord()).text("BUSCA"), "Kobayashi");
        QCOMPARE(RememberedText("Lembrado.inf", "BUSCA").text(), "Kobayashi");

        // Once written, the file is what counts, as when something else has removed it.
        QFile::remove(path);
        QCOMPARE(RememberedText("Lembrado.inf", "BUSCA").text(), "");
    }
};

QUORVAN_TEST_MAIN(Remembered)
#include "tst_remembered.moc"
