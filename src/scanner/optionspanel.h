#pragma once

#include "acquisition/acquisition.h"
#include "scanner/defaults.h"
#include "shared/loader.h"
#include "shared/scanhandoff.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace quorvan::scanner {

class UserField;

/// The upper half of the window: which scanner, how the pages become files, and whose they are.
class OptionsPanel : public QWidget {
    Q_OBJECT

public:
    OptionsPanel(const PedidoScanner& pedido, const std::optional<Padroes>& padroes);

    /// Looks for scanners again, in the background. The chosen one stays chosen while it is there.
    void listaScanners();

    /// Until the first search has ended, which takes seconds on a network, nobody knows whether there is a scanner.
    bool jaProcurou() const { return m_jaProcurou; }

    /// Empty, with the user told, when none is chosen.
    std::optional<acquisition::Source> exigeScanner();

    /// The answer but for its images. Empty when the user has something to put right first, and knows it.
    std::optional<RespostaScanner> exigeResposta();

    bool querDefault() const;
    void salvaDefault(bool exibirInterface);

signals:
    void procurou();

private:
    void mostraScanners(QList<acquisition::Source> scanners);

    const PedidoScanner m_pedido;
    QString m_scannerDefault;
    QList<acquisition::Source> m_scanners;
    bool m_jaProcurou = false;

    QComboBox* m_sourceList;
    QCheckBox* m_default;
    QComboBox* m_tipo;
    QRadioButton* m_publico;
    UserField* m_usuario;
    Loader m_procura;
};

} // namespace quorvan::scanner
