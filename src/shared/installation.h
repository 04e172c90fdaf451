#pragma once

#include "db/parameters.h"

#include <QString>

namespace quorvan {

/// The installation settings (docs/installation.md): what the office's administrator decides once for every user.
struct Installation {
    /// Dialect, driver, port and encryption of every database; host, name and login of the directory.
    db::Parameters directory;

    /// Where blobs are: an HTTP(S) address, or "file://" and a folder. "{account}" stands for the storage account.
    QString storageEndpoint;

    /// The storage account on which the settings window tries a connection.
    QString testAccount;
    QString testKey;

    /// Where releases are, in the form of the storage endpoint. Empty for an installation that does not update itself.
    QString updateEndpoint;

    /// The public key of whoever may publish releases.
    QString publisherKey;

    /// Scrambles the small local files of both programs.
    QString envelopeKey;

    QString phoneAppPage;

    /// Where the scanner companion waits for photos, and the code that a phone must present.
    struct PhoneReceiver {
        QString address;
        quint16 port = 0;
        QString pairingCode;
    };
    PhoneReceiver phoneReceiver;

    /// The OCR engine's program, a path or a name on the PATH, and the folder of its language files (empty: its own).
    QString ocrEngine;
    QString ocrData;

    /// The web search that a browser tab runs for a text that names no court: an address in which "{q}" stands for
    /// the words.
    QString webSearch;

    /// The bank's portal that issues court-fee guides: the address that the guide data's relative "link" is read
    /// against. Empty where the office issues no guides. The portal must answer each page within the limit.
    QString guidePortal;
    int guidePortalSeconds = 60;

    /// How long a PDF from outside may keep the program that reads it busy over one request, before it is given up.
    int pdfSeconds = 20;

    /// The server that recovers passwords: a host name or a whole address. May be empty.
    QString recoveryHost;

    /// Reads platform::installationFile(); a missing file gives the defaults.
    static Installation load();
};

} // namespace quorvan
