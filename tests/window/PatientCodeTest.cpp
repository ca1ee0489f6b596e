#include "FormFixture.h"
#include "window/WindowRecord.h"

#include "record/RecordStore.h"
#include "recordwindow/PatientMemory.h"
#include "recordwindow/RecordWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The patient code for new runs: set in the record window the panel opens,
// stamped on every run started until it is changed.

namespace {

class MemoryStandIn : public IPatientMemory {
public:
    QString Load() const override { return code; }
    void Save(const QString& c) override { code = c; }
    QString code;
};

class PatientCode : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        seams.PatientMemory = &memory;
    }

    void OneRun(TForm1& f)
    {
        f.btnStartStopClick();
        RunFor(f, 200);
        f.btnStartStopClick();
    }

    // The codes of the window's runs, oldest first, once the window has gone.
    std::vector<std::string> CodesAfterTheWindow()
    {
        const QString path = form->Record().RecordFilePath();
        form.reset();
        StoreReport report;
        auto store = RecordStore::Open(path.toStdString(), report);
        std::vector<std::string> codes;
        if (!store)
            return codes;
        for (const RunSummary& s : store->ListRuns())
            codes.insert(codes.begin(), s.PatientCode);
        return codes;
    }

    MemoryStandIn memory;
};

TEST_F(PatientCode, TheCodeTypedInTheRecordWindowIsStampedOnTheRunsThatFollow)
{
    TForm1& f = Make();
    OneRun(f);  // before any code
    // The record window, as the button opens it, modal.
    bool offered = false;
    auto typeCode = [&](const QString& code) {
        QTimer::singleShot(0, [&offered, code] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<RecordWindow*>(w);
                if (!window || !window->isVisible())
                    continue;
                offered = window->EditNewRunPatient != nullptr;
                if (offered)
                    window->EditNewRunPatient->setText(code);
                window->ButtonClose->click();
            }
        });
        f.btnProtokoll->click();
    };
    typeCode("K-7");
    EXPECT_TRUE(offered) << "with one screen the record window offers the code for new runs";
    EXPECT_EQ(memory.code, "K-7");
    OneRun(f);
    OneRun(f);
    typeCode("");
    OneRun(f);
    EXPECT_EQ(CodesAfterTheWindow(), (std::vector<std::string>{"", "K-7", "K-7", ""}));
}

}  // namespace
