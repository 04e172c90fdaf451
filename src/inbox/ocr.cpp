/*
 * Runs Tesseract on a picture in the background and gives the text back by signal; corrigeOcr
 * separately mends known misreadings in a text. run checks the engine and language, saves the
 * picture in a fresh temporary folder and starts the process, whose end or failed start leads to
 * fim. There the text file is read, the folder removed and terminou emitted. A refusal in run
 * emits only falhou, while a failure in fim emits falhou and then terminou with empty text. One
 * run goes at a time, as process and folder are members.
 */
#include "inbox/ocr.h"

#include "shared/installation.h"
#include "shared/temptree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvan::inbox {

namespace {

/// The engine writes its text beside the picture, under this name and ".txt".
constexpr char baseDoTexto[] = "texto";

struct Correcao {
    const char* achado;
    const char* trocaPor;
    bool palavraInteira = false; ///< Digits that the engine reads for a word are also part of numbers.
};

// In the order in which they are applied.
constexpr Correcao correcoes[] = {
    {"aquisigéo", "aquisição"}, {"presents", "presente"},   {"Cartério", "Cartório"},
    {"axgio", "Ação"},          {"Ordinério", "Ordinário"}, {"qua]", "qual"},
    {"I150", "não", true},      {"21950", "ação", true},    {"dc", "de"},
    {"j\uFB01", "já"},          {"ESPEéIA", "especial"},    {"1\u2019", "1º"},
    {"2\u2019", "2º"},          {"3\u2019", "3º"},          {"4\u2019", "4º"},
    {"5\u2019", "5º"},          {"6\u2019", "6º"},          {"7\u2019", "7º"},
    {"8\u2019", "8º"},
};

// A name with a slash is taken as a path and must be executable; a bare one is looked up in the
// system's search path. An empty result means not found, which run turns into a refusal.
QString programaDoMotor(const QString& programa)
{
    if (programa.contains('/'))
        return QFileInfo(programa).isExecutable() ? programa : QString();
    return QStandardPaths::findExecutable(programa);
}

} // namespace

Tesseract::Config Tesseract::daInstalacao()
{
    const Installation installation = Installation::load();
    return {.programa = installation.ocrEngine, .dados = installation.ocrData};
}

Tesseract::Tesseract(Config config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
{
}

Tesseract::~Tesseract()
{
    if (m_processo) {
        // Disconnected before the kill, so that the process's last signals do not call fim on an
        // object being destroyed. The wait gives it up to 3 seconds to let go of the folder that
        // limpa then removes.
        m_processo->disconnect(this);
        m_processo->kill();
        m_processo->waitForFinished(3000);
        delete m_processo;
    }
    limpa();
}

bool Tesseract::run(const QImage& imagem, int segmentacao, const QString& idioma)
{
    if (isRunning())
        return false;
    m_cancelado = false;
    const QString lingua = idioma.isEmpty() ? QString("eng") : idioma;
    const QString programa = programaDoMotor(m_config.programa);
    // What is missing before the engine runs is told, and the run never begins: no text replaces the user's.
    const auto recusa = [this](const QString& motivo) {
        emit falhou(motivo);
        return false;
    };
    if (programa.isEmpty()) {
        return recusa("O Tesseract, que faz o OCR, não foi encontrado (\"" + m_config.programa
                      + "\"). Instale-o ou informe o caminho dele nas configurações da instalação.");
    }
    // With "por" the file looked for is "por.traineddata" in the configured folder. Without a
    // configured folder the check is skipped and the engine uses its own default.
    if (!m_config.dados.isEmpty() && !QFile::exists(m_config.dados + '/' + lingua + ".traineddata"))
        return recusa("O idioma \"" + lingua + "\" do Tesseract não foi encontrado em " + m_config.dados + '.');
    const QString figura = freshTempPath(TempFolder::Drop, "OCRDIGI.png");
    if (figura.isEmpty() || !imagem.save(figura, "PNG")) {
        // m_pasta is not set yet, so limpa would not find this folder; it is removed here by its
        // path.
        if (!figura.isEmpty())
            QDir(QFileInfo(figura).path()).removeRecursively();
        return recusa("Não foi possível gravar a imagem para o OCR.");
    }
    m_pasta = QFileInfo(figura).path();

    m_processo = new QProcess(this);
    m_processo->setProgram(programa);
    m_processo->setArguments(
        {figura, m_pasta + '/' + baseDoTexto, "-l", lingua, "--psm", QString::number(segmentacao)});
    m_processo->setProcessChannelMode(QProcess::SeparateChannels);
    if (!m_config.dados.isEmpty()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("TESSDATA_PREFIX", m_config.dados);
        m_processo->setProcessEnvironment(ambiente);
    }
    connect(m_processo, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) { fim(exitCode, status == QProcess::NormalExit); });
    // QProcess emits no finished signal when the program cannot start, so that error alone leads
    // to fim from here. A crash emits both signals and is left to finished.
    connect(m_processo, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fim(-1, false);
    });
    m_processo->start();
    return true;
}

void Tesseract::cancel()
{
    if (!m_processo)
        return;
    // Set before the kill, so that fim finds it when the process ends. cancel does not wait:
    // terminou follows later, with empty text.
    m_cancelado = true;
    m_processo->kill();
}

void Tesseract::fim(int exitCode, bool normal)
{
    QProcess* processo = m_processo;
    if (!processo)
        return;
    // Cleared first, so a second signal from the same process returns at once and a slot of
    // terminou can begin a new run. The process is still emitting, hence deleteLater and not
    // delete.
    m_processo = nullptr;
    processo->deleteLater();
    QString texto;
    if (!m_cancelado) {
        if (normal && exitCode == 0) {
            QFile arquivo(m_pasta + '/' + baseDoTexto + ".txt");
            if (arquivo.open(QIODevice::ReadOnly))
                texto = QString::fromUtf8(arquivo.readAll()).trimmed();
        } else {
            const QString erro = QString::fromLocal8Bit(processo->readAllStandardError()).trimmed();
            const QString motivo =
                normal ? QString("terminou com o código %1").arg(exitCode) : QString("não pôde ser executado");
            limpa();
            // Of a long error output only the last 500 characters are shown.
            emit falhou("O Tesseract " + motivo + (erro.isEmpty() ? "." : ":\n" + erro.right(500)));
            emit terminou({});
            return;
        }
    }
    // Before the signal: a slot that begins a new run sets m_pasta anew, and cleaning afterwards
    // would remove that run's folder.
    limpa();
    emit terminou(texto);
}

void Tesseract::limpa()
{
    // An empty path means the current folder to QDir, and removing that recursively would delete
    // the program's working files.
    if (m_pasta.isEmpty())
        return;
    QDir(m_pasta).removeRecursively();
    m_pasta.clear();
}

QString corrigeOcr(QString texto)
{
    for (const Correcao& correcao : correcoes) {
        const QString achado = QString::fromUtf8(correcao.achado);
        const QString trocaPor = QString::fromUtf8(correcao.trocaPor);
        if (!correcao.palavraInteira) {
            texto.replace(achado, trocaPor, Qt::CaseInsensitive);
            continue;
        }
        // A stretch of a number written with separators, such as "583.21950-7", is no word either.
        const QRegularExpression palavra(
            "(?<!\\w)(?<!\\d[./-])" + QRegularExpression::escape(achado) + "(?![./-]\\d)(?!\\w)",
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        // "21950." at the end of a sentence becomes "ação.", since a separator only protects a
        // number when a digit stands beyond it; "121950" and "21950/3" stay. Unicode properties
        // make accented letters count as parts of a word.
        texto.replace(palavra, trocaPor);
    }
    return texto;
}

} // namespace quorvan::inbox
