/*
 * Passes dialogs on to an inner IDialogs, but holds error boxes back until the start is over.
 * CheckAfterFirstFrame arranges for Check to run after the first paint; Check waits for the
 * record, ends the gathering for good and shows what has piled up as one box.
 */
#include "app/StartUpProblems.h"

#include "canvas/ICanvasHost.h"
#include "window/PanelProfiles.h"
#include "window/TForm1.h"
#include "window/WindowRecord.h"
#include "widgets/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Both callbacks use `form` by reference and the second uses this object too, so they must still
// exist when it runs.
void StartUpProblems::CheckAfterFirstFrame(TForm1& form)
{
    QTimer::singleShot(0, &form, [&form] { form.Profiles().EnsureProfileFolder(); });
    // After what the first paint queued itself: the record's opening starts so.
    new AfterFirstPaint(form.CanvasHost()->Widget(), [this, &form] { Check(form); }, {.Turns = 2});
}

void StartUpProblems::Check(TForm1& form)
{
    // The record's trouble is reported from its writer's thread: once the
    // writer is through with opening, the report waits among the queued calls.
    form.Record().FlushRecord();
    // Delivers only queued calls, for all objects of this thread. Gathering must still be on here,
    // or the record's report would open a box of its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    m_gathering = false;
    if (m_gathered.isEmpty() || !m_inner)
        return;
    const QString text = m_gathered.join(QStringLiteral("\r\n\r\n"));
    m_gathered.clear();
    m_inner->ShowError(text);
}

// Unlike an error, a message is shown during the start too, once there are inner dialogs.
void StartUpProblems::ShowMessage(const QString& text)
{
    if (m_inner)
        m_inner->ShowMessage(text);
    else
        m_gathered << text;
}

void StartUpProblems::ShowError(const QString& text)
{
    if (m_gathering || !m_inner)
        m_gathered << text;
    else
        m_inner->ShowError(text);
}

// Without inner dialogs the answer is no.
bool StartUpProblems::AskYesNo(const QString& text)
{
    return m_inner && m_inner->AskYesNo(text);
}

std::optional<QString> StartUpProblems::OpenFileName(const QString& initialDir, const QString& filter,
                                                     const QString& title)
{
    return m_inner ? m_inner->OpenFileName(initialDir, filter, title) : std::nullopt;
}

std::optional<QString> StartUpProblems::SaveFileName(const QString& initialDir, const QString& filter,
                                                     const QString& defaultExt, const QString& fileName)
{
    return m_inner ? m_inner->SaveFileName(initialDir, filter, defaultExt, fileName) : std::nullopt;
}
