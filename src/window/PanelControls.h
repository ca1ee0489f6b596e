#pragma once

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;
class TComboBox;
class TPictureBox;
class TRadioGroup;

// The settings panel's controls and timers, made by the main window and
// owned by it as Qt children; their names are the panel's design names.
struct PanelControls {
    QWidget* PanelSettings = nullptr;
    QLabel* LabelSpeed = nullptr;
    TPictureBox* ImagePreview = nullptr;
    TPictureBox* spritepreview = nullptr;
    QLabel* LabelNumberOfSprites = nullptr;
    TPictureBox* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelHintergrund = nullptr;
    QLabel* LabelSprite = nullptr;
    QLabel* LabelDarbietungszeit = nullptr;
    TComboBox* ComboBackground = nullptr;
    TComboBox* ComboSprite = nullptr;
    TRadioGroup* RadioGroupDirection = nullptr;
    QSlider* TrackBarSpeed = nullptr;
    QPushButton* btnStartStop = nullptr;
    QPushButton* btn_Exit = nullptr;
    TRadioGroup* RadioGroupSameSpeed = nullptr;
    QSlider* TrackBarNumberOfSprites = nullptr;
    TRadioGroup* RadioGroupAlertness = nullptr;
    QLabel* Panel1 = nullptr;
    QPushButton* btnSaveProfile = nullptr;
    QPushButton* btnLoadProfile = nullptr;
    QPushButton* btnLoadSequence = nullptr;
    QPushButton* btnCreateSequence = nullptr;
    QPushButton* ButtonKommandos = nullptr;
    QCheckBox* checkboxVerfolger = nullptr;
    QCheckBox* checkboxZeit = nullptr;
    QSlider* TrackBarDarbietungszeit = nullptr;
    QPushButton* btnProtokoll = nullptr;
    QLabel* LabelBildschirm = nullptr;        // shown only with two or more screens,
    TComboBox* ComboBildschirm = nullptr;     // like the chooser it heads

    QTimer* TimerDarbietungszeit = nullptr;  // the presentation time; single shot
    QTimer* FrameLoopTimer = nullptr;        // zero interval; active only during a run

    // --- panel state ----------------------------------------------------------
    bool FUIInitialized = false;
    int FOriginalPanelWidth = 0;
    int FOriginalPanelHeight = 0;
    int FLastPreviewIndex = -1;
};
