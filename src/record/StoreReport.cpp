/*
 * Builds the operator's message from a store report, one German text for each kind of trouble,
 * with lines parted by CR LF and the paths inserted as they stand.
 */
#include "record/StoreReport.h"

std::string StoreReportMessage(const StoreReport& r)
{
    // The database's words become a bracketed insert with its own leading space, so without an
    // error the sentence closes up and leaves no empty brackets.
    const std::string why = r.Error.empty() ? std::string() : " (" + r.Error + ")";
    switch (r.What) {
    case StoreReport::Kind::Opened:
        return {};
    case StoreReport::Kind::MovedAside:
        return "Die Protokolldatei " + r.Path + " war beschädigt" + why + ".\r\nSie wurde umbenannt in " + r.MovedTo +
               ";\r\nein neues Protokoll wurde begonnen.";
    case StoreReport::Kind::CannotWrite:
        return "Das Protokoll " + r.Path + " kann nicht geschrieben werden" + why +
               ".\r\nDie Darbietungen laufen, werden aber nicht protokolliert.";
    case StoreReport::Kind::NewerVersion:
        return "Die Protokolldatei " + r.Path + " stammt von einer neueren Programmversion" + why +
               ".\r\nSie bleibt unverändert; die Darbietungen werden nicht protokolliert.";
    case StoreReport::Kind::WriteFailed:
        return "Das Protokoll " + r.Path + " konnte nicht weitergeschrieben werden" + why +
               ".\r\nDie Darbietungen laufen weiter.";
    }
    return {};
}
