#pragma once

#include "case/queries.h"

#include <QAbstractButton>

namespace quorvan::cases {

/// One marker: grey while the case does not carry it, in its own font and colour while it does.
/// A click only asks for the switch, which is a matter of rights: see setMarcado().
class MarkerWord : public QAbstractButton {
    Q_OBJECT

public:
    explicit MarkerWord(Marcador marcador);

    const Marcador& marcador() const { return m_marcador; }
    void setMarcado(bool marcado);

    QSize sizeHint() const override;

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QFont ownFont() const;

    Marcador m_marcador;
};

} // namespace quorvan::cases
