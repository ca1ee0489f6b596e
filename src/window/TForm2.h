#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class IDialogs;
class IFileStore;
class TSpinEdit;

// The sequence manager: a modal window in which the operator picks profiles
// from the profile folder, puts them in order and saves the order as a
// sequence file, every entry shown for the same number of seconds. Its lists
// live only as long as the window. Places and sizes in pixels at 96 DPI; the
// window is not scaled.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // `profileFolder` is the folder of the profiles (no separator at the
    // end). `dialogs` and `files` are borrowed and must outlive the window.
    TForm2(const QString& profileFolder, IDialogs& dialogs, IFileStore& files, QWidget* parent = nullptr);

    // --- handlers -----------------------------------------------------------
    // Fills ListBoxAvailable with the names of the profile folder's entries
    // that end in ".json" (any case), sorted by name ignoring case.
    void RefreshAvailableProfiles();
    void ButtonAddClick();
    void ButtonRemoveClick();
    void ButtonMoveUpClick();
    void ButtonMoveDownClick();
    void ButtonSaveClick();

    // --- controls -----------------------------------------------------------
    QLabel* LabelAvailable = nullptr;
    QLabel* LabelSequence = nullptr;
    QLabel* LabelDuration = nullptr;
    QLabel* LabelUeberschrift = nullptr;
    QListWidget* ListBoxAvailable = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonRemove = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonMoveUp = nullptr;
    QPushButton* ButtonMoveDown = nullptr;
    TSpinEdit* SpinEditDuration = nullptr;  // seconds per entry, 1..999
    QListWidget* ListBoxSequence = nullptr;

    // The profile folder, no separator at the end.
    QString FProfilePath;

private:
    void CreateControls();
    void FormCreate();
    // Appends `name` to `list` as one row of the design height.
    static void AddEntry(QListWidget* list, const QString& name);

    IDialogs& m_dialogs;
    IFileStore& m_files;
};
