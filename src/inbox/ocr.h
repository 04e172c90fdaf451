#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QProcess>

namespace quorvan::inbox {

/// The OCR engine, run as a process on one picture at a time. Its working files are removed as soon as it has read
/// them, and a run still going when the object goes is ended.
class Tesseract : public QObject {
    Q_OBJECT

public:
    /// The engine's page segmentation: 3 reads the picture as a page of any layout, 7 as one line.
    static constexpr int paginaAutomatica = 3;
    static constexpr int umaLinha = 7;

    struct Config {
        QString programa = "tesseract"; ///< A path, or a name looked for on the PATH.
        QString dados;                  ///< The folder of the language files; empty for the engine's own.
    };

    /// From the installation settings.
    static Config daInstalacao();

    explicit Tesseract(Config config, QObject* parent = nullptr);
    ~Tesseract() override;

    bool isRunning() const { return m_processo != nullptr; }

    /// Starts reading the picture, and answers whether the engine was started. While a run goes on the call is refused.
    /// A missing engine or language is reported by falhou() alone, and no run is started. An engine that then fails to
    /// start reports falhou() and terminou() with an empty text, as a failed run does.
    bool run(const QImage& imagem, int segmentacao = paginaAutomatica, const QString& idioma = "eng");

    /// Ends the running engine; terminou() then brings an empty text, and falhou() is not sent.
    void cancel();

signals:
    /// Once for every run that was started, with the recognised text: empty when the run failed or was cancelled.
    void terminou(const QString& texto);
    /// Why a run failed, in words for the user.
    void falhou(const QString& motivo);

private:
    void fim(int exitCode, bool normal);
    void limpa();

    Config m_config;
    QPointer<QProcess> m_processo;
    QString m_pasta; ///< The run's picture and text file.
    bool m_cancelado = false;
};

/// The recognised text with the engine's usual misreadings of Portuguese corrected.
QString corrigeOcr(QString texto);

} // namespace quorvan::inbox
