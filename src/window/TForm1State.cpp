/*
 * Creates the main window's state with its data folders settled and its working pointers still
 * null, and destroys it.
 */
#include "window/TForm1State.h"

#include "alertness/AlertnessTask.h"
#include "alertness/ISoundCues.h"
#include "assets/BackgroundStore.h"
#include "assets/FrameLoading.h"
#include "canvas/PixelsAhead.h"
#include "window/ConsoleRunView.h"
#include "dialogs/GuardedDialogs.h"
#include "dialogs/IDialogs.h"
#include "engine/ICursor.h"
#include "engine/IRandom.h"
#include "engine/IStopwatch.h"
#include "engine/SceneRenderer.h"
#include "engine/StimulusEngine.h"
#include "profiles/IFileStore.h"
#include "recordwindow/PatientMemory.h"
#include "screens/QtScreenList.h"
#include "screens/ViewerScreen.h"
#include "window/PanelDesign.h"
#include "window/PanelProfiles.h"
#include "window/RunRecorder.h"
#include "window/WindowRecord.h"

// m_folders is const, so the choice between given and default folders is final here.
TForm1State::TForm1State(const TForm1Seams& seams)
    : m_seams(seams), m_folders(seams.Folders ? *seams.Folders : DataFolders::ForThisProgram())
{
}

// Members go in reverse order of declaration, so m_engine is destroyed before the m_backgrounds it
// reads.
TForm1State::~TForm1State() = default;
