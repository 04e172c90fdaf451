#pragma once

#include "shared/loader.h"
#include "storage/blobstore.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;

namespace quorvan {
class Direitos;
}

namespace quorvan::files {
struct Origem;
}

namespace quorvan::registration {

class DigitalizacaoEdit;

/// The digitization number of the registration module: typed, pasted or read from a QR code, it names the record
/// whose file the document on screen becomes. The document is filed for it and leaves the capture inbox.
class Digitalizacao : public QObject {
    Q_OBJECT

public:
    using Documento = std::function<std::optional<storage::BlobId>()>;

    /// The box and its status are made in `parent`, for the window to lay out; the rights are asked through
    /// `direitos`, and `documento` names the document on screen as the user asks.
    Digitalizacao(Direitos& direitos, Documento documento, QWidget* parent);

    DigitalizacaoEdit* edit() const { return m_edit; }
    QLabel* status() const { return m_status; }

    /// Puts the number in its box and looks up the record that it names, to file the document on screen.
    void digitaliza(const QString& numero);

signals:
    /// A document was filed for a record and has left the capture container.
    void arquivado(const storage::BlobId& blob);

private:
    void busca();
    /// Finds the record that the number names, and files the document for it.
    void procura(const QString& numero, const std::optional<storage::BlobId>& blob);
    void mostra(const QString& texto, const char* role);
    void arquiva(const storage::BlobId& blob, const files::Origem& origem, int codProtocolo);

    Direitos& m_direitos;
    Documento m_documento;
    DigitalizacaoEdit* m_edit;
    QLabel* m_status;
    Loader m_busca;
    bool m_arquivando = false;
};

} // namespace quorvan::registration
