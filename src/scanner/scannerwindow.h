#pragma once

#include "scanner/pagemodel.h"
#include "scanner/phonereceiver.h"
#include "scanner/scanjob.h"
#include "ui/window.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace quorvan::scanner {

class OptionsPanel;

/// The companion's window. It reads the main program's request, collects pages from a scanner, from files and from
/// phones, and on "Concluir" writes the answer and closes.
class TFrmPrincipal : public ui::Window {
    Q_OBJECT

public:
    TFrmPrincipal();

protected:
    bool mayClose() override;

private:
    QWidget* createCommands();
    void mostraAndamento();
    void recebeFoto(const QByteArray& foto, const Reply<bool>& aceita);
    void digitalizar();
    void concluir();

    PageModel m_paginas;
    ScanJob m_scan;
    PhoneReceiver m_celular;

    OptionsPanel* m_opcoes = nullptr;
    QWidget* m_andamento = nullptr;
    QCheckBox* m_exibirInterface;
    QToolButton* m_cancelar = nullptr;
    QToolButton* m_digitalizar = nullptr;
    QToolButton* m_concluir = nullptr;
};

} // namespace quorvan::scanner
