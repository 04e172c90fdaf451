#pragma once

#include "officedocs/document.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <stop_token>

/// The stamp that the office's generated PDFs carry: a QR code of the document's code with the code written beside
/// it on a white ground, and, for protocol sheets, the protocol number in Code 39 bars.
///
/// The geometry is the same for every kind of document. Positions and sizes are in stamp units of 1/96 inch (three
/// quarters of a point), measured from the top left corner of the page as it is shown (its crop box where it lies on
/// its paper), its rotation applied:
/// - the QR code, quiet zone included, fills the square at (5, 20), 50 on each side;
/// - a white box from (8, 70) to (75 + the code's length in characters, 85) blanks the page under the code;
/// - the code's text starts at (12, 75), its top there, in the program's font at 9 points, black;
/// - the bars, when there are any, start 80 points from the left edge and stand on a line 650 points above the
///   bottom edge, 48 points tall, one point for each narrow bar unless the number is so long that they would come
///   closer than 20 points to the right edge, with the number written under them; so they stand where a barcode font
///   at 64 points drawn from that baseline would put them. On a page too short for that, such as a landscape page or
///   a portrait one that turns, their top stands 90 points below the top edge, as on a Letter page.
namespace quorvan::officedocs {

/// Which pages of the document take the stamp.
enum class StampedPages { First, All };

struct Stamp {
    /// The QR code's content and the text beside it.
    QString code;
    /// The text of the Code 39 bars, without start and stop characters; none when empty.
    QString bars;
    StampedPages pages = StampedPages::First;
    /// A picture drawn over each stamped page after the code, scaled into its place; none when null.
    QImage picture;
    QRectF picturePlace;
};

/// Stamps the PDF input into the file output, which may be the input itself. Throws OfficeError with a message for
/// the user when the input is not a PDF that can be read (also when it cannot be read within the installation's limit,
/// or the stop is asked first), a code cannot be drawn, or the output cannot be written. Any thread may call. The
/// input is read by a program of its own, which is ended when the limit passes or the stop is asked.
void stampPdf(const QString& input, const QString& output, const Stamp& stamp, const std::stop_token& stop = {});

/// Writes the first page of the PDF input alone to output or, when whole, the first page, a copy of it and then the
/// other pages: the protocol sheet followed by the petition. Throws OfficeError as stampPdf() does.
void protocolPages(const QString& input, const QString& output, bool whole, const std::stop_token& stop = {});

/// The protocol number as its bars carry it: without its dots, hyphens, slashes and commas.
QString barsText(const QString& number);

/// The white box under the code, in stamp units: it grows by one unit for each character.
QRectF codeBox(const QString& code);

} // namespace quorvan::officedocs
