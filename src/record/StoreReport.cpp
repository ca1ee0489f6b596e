#include "record/StoreReport.h"

namespace {

std::string Message(const StoreReport& r)
{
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
               ".\r\nDie Darbietungen laufen weiter; das Schreiben wird wiederholt.";
    case StoreReport::Kind::Foreign:
        return "Die Datei " + r.Path + " ist kein Sitzungsprotokoll dieses Programms" + why +
               ".\r\nSie bleibt unverändert; die Darbietungen werden nicht protokolliert.";
    case StoreReport::Kind::Damaged:
        return "Die Protokolldatei " + r.Path + " ist beschädigt" + why + ".\r\nSie bleibt unverändert.";
    case StoreReport::Kind::CannotRead:
        return "Das Protokoll " + r.Path + " kann nicht gelesen werden" + why + ".";
    case StoreReport::Kind::LostAtEnd:
        return "Beim Programmende konnte das Protokoll " + r.Path + " nicht mehr geschrieben werden" + why +
               ".\r\nNicht gespeichert:\r\n" + r.LostBefore;
    }
    return {};
}

}  // namespace

std::string StoreReportMessage(const StoreReport& r)
{
    std::string text = Message(r);
    if (!r.LostBefore.empty() && r.What != StoreReport::Kind::LostAtEnd) {
        if (!text.empty())
            text += "\r\n\r\n";
        text += "Beim letzten Programmende konnte das Protokoll nicht mehr geschrieben werden.\r\nNicht gespeichert:\r\n" +
                r.LostBefore;
    }
    return text;
}
