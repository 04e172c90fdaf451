#pragma once

#include "shared/formats.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

/// The code of a Brazilian bank slip, as the bank prints it: the typed line of a bank slip (47 digits), the typed line
/// of a collection slip such as a utility bill or a tax (48 digits), or the barcode itself (44 digits). The code is
/// known by its length alone; its check digits are dropped, never verified.
namespace quorvan::kolm {

/// What a code gives. An unreadable amount gives none; a due date may be text that is not a date (a collection
/// slip's second reading, shown as it was written).
struct LeituraBoleto {
    std::optional<Decimal> valor;
    QString vencimento;
};

/// The code without the separators that slips print between its blocks and without any blank.
QString limpaCodigo(const QString& text);

/// Reads a cleaned code. The due-date factor of a bank slip counts days from 07/10/1997 and restarts at 1000 every
/// 9000 days (the first time on 22/02/2025), so a factor stands for the day of its cycle nearest to `hoje`.
LeituraBoleto leCodigo(const QString& codigo, QDate hoje);

/// One field of an entry: its column and the text that its control shows.
struct CampoBoleto {
    QString coluna;
    QString texto;
};

/// The amount's field is the one whose column, upper-cased, is a part of "VLR_LCTO"; the due date's, of "DT_VCTO".
bool campoDeValor(const QString& coluna);
bool campoDeVencimento(const QString& coluna);

/// Leaving a field with a code: cleans it and, when the entry's amount shows nothing (or "R$ 0,00") or its due date
/// is not a date, fills them from the code. The last field of each kind in row order decides and is the one filled.
/// Gives false, changing nothing, for a code without text.
bool preencheDoCodigo(QString& codigo, QList<CampoBoleto>& campos, QDate hoje);

} // namespace quorvan::kolm
