#include "generic/commands/GGENERIC_PROCESSSTATE.h"

#include "basics/QvProcessState.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_LAYERSTYLE.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_VIEW.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/files/GGENERIC_MIDINAMEDOC.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/controllers/GGENERIC_CONTROLLER_TRANSPORT.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_PROCESSOR.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/items/GGENERIC_CAPTIONTAB.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "generic/slide/GGENERIC_SLIDE.h"

#include <array>

namespace {
using QvProcessState::Restore_StartValue;

void ResetHosts() {
  QvGenericHost::Set_spGenericHost(boost::shared_ptr<QvGenericHost>());
  QvLibraryHost::Set_spLibraryHost(boost::shared_ptr<QvLibraryHost>());
  QvTrackMediaHost::Set_spTrackMediaHost(boost::shared_ptr<QvTrackMediaHost>());
  QvUISkinHost::Set_spHost(boost::shared_ptr<QvUISkinHost>());
  QvAlphaKBHost::Set_spHost(boost::shared_ptr<QvAlphaKBHost>());
  QvAppSessionHost::Set_spAppSessionHost(boost::shared_ptr<QvAppSessionHost>());
  QvMovieEditor::Set_spMovieEditor(boost::shared_ptr<QvMovieEditor>());
  QvUIFileIO::Set_spMediaFormats(boost::shared_ptr<QvMediaFormats>());
  QvUIFileIO::Set_spInterchangeFormats(boost::shared_ptr<QvInterchangeFormats>());
}

// The commands and the undo history hold items of the library; they let go before it.
void ResetCommands() {
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  QvStlCommandBatch::Set_bRecording(false);
  QvStlCommandBatch::RecordedCommand_Clear();
  QvStlCommandBatch::Set_spLastCreatedItem(boost::shared_ptr<QvItem>());
  QvStlCommandLayerStyle::Clear_spItem_COPIED();
  QvStlCommandTextEdit::Set_spItemToChangeName(boost::shared_ptr<QvItem>());
  QvStlCommandTextEdit::Set_wszChangedName(std::wstring());
  QvStlCommandTextEdit::Set_spItemToChangeText(boost::shared_ptr<QvItem>());
  QvStlCommandTextEdit::Set_wszChangedText(std::wstring());
  QvStlCommandTextEdit::Set_ChangedMeta(boost::shared_ptr<QvItem>(), {});
  QvStlCommandTextField::Set_pUIObject_TextField(nullptr);
  QvStlCommandTextField::Set_spParameter_TextField(boost::shared_ptr<QvParameter>());
  Restore_StartValue<QvStlCommandFile::m_bUserUsedCloseButtonToExit>();
  Restore_StartValue<QvStlCommandTrackEdit::m_bSelectPlayingChord>();
  QvMidiNameDoc::Destroy_MidiNames();
  Restore_StartValue<QvEditView::s_eEditView>();
}

void ResetLibrary() {
  QvLibrary::UnselectAll(false, false);
  QvGenericState::Forget_Library();
  Restore_StartValue<QvLibrary::m_eGeoInteract>();
  Restore_StartValue<QvLibrary::m_eInspectorDrawMode>();
  Restore_StartValue<QvLibrary::m_eMediaFilter>();
  Restore_StartValue<QvLibrary::m_bHideAutoAudio_Tracks_Media>();
  Restore_StartValue<QvLibrary::m_eGeoControls>();
  Restore_StartValue<QvLibrary::m_eKeyframe>();
  Restore_StartValue<QvLibrary::m_spSlideBeingCreated>();
  Restore_StartValue<QvLibrary::m_eViewEditMode>();
}

void ResetSlides() {
  Restore_StartValue<QvCaptionTab::s_CaptionTab_b>();
  Restore_StartValue<QvCaptionTab::s_CaptionTab_v>();
  Restore_StartValue<QvSlide::m_bInspectorMediaView>();
  Restore_StartValue<QvSlide::m_bPreventOverwriteStyle>();
  Restore_StartValue<QvSlide::m_bTabFlipped>();
  Restore_StartValue<QvSlide::m_fAnimatedFlip>();
  Restore_StartValue<QvSlide::m_bTrackableItem>();
  Restore_StartValue<QvSlide::m_ePlaybackRange>();
  Restore_StartValue<QvSlide::m_fPlaybackTMin>();
  Restore_StartValue<QvSlide::m_fPlaybackTMax>();
  QvSlide::Reset_TimelineState();
  QvSlide::Reset_OverlappingStaffStems();
  QvSynthContext::Reset();
}

// The reader keeps the last project, slide, notation, audio and scene it read as the parents the
// next elements refer to.
void ResetFileReader() {
  Restore_StartValue<QvUIFileIO::s_spParentProject>();
  Restore_StartValue<QvUIFileIO::s_spParentSlide>();
  Restore_StartValue<QvUIFileIO::s_spParentNotation>();
  Restore_StartValue<QvUIFileIO::s_spParentAudio>();
  Restore_StartValue<QvUIFileIO::s_spParentGeometry>();
  Restore_StartValue<QvUIFileIO::s_ziPrograms>();
}

// The addresses the help commands open; tests point them elsewhere.
void ResetSystemURLs() {
  static const std::array<std::wstring, QV_SYSTEMURL_COUNT> s_awszStart = [] {
    std::array<std::wstring, QV_SYSTEMURL_COUNT> awsz;
    for (int i = 0; i < QV_SYSTEMURL_COUNT; ++i) awsz[i] = QvGenericUtils::Get_wszSystemURL(static_cast<qvSystemURL>(i));
    return awsz;
  }();
  for (int i = 0; i < QV_SYSTEMURL_COUNT; ++i) QvGenericUtils::Set_wszSystemURL(static_cast<qvSystemURL>(i), s_awszStart[i]);
}

void ResetControllers() {
  Restore_StartValue<QvFloatingBoxStatics::m_eTheme>();
  QvFloatingBoxStatics::Reset_PoppedFloatingBox();
  // The drawing-state record stays the same object, its measures back to nothing drawn.
  *QvDrawingState::Get_spDrawingState() = QvDrawingState();
  Restore_StartValue<QvControllerSwitchbar::m_bOpen>();
  QvControllerSwitchbar::Get_spControllerSwitchbar()->Reset();
  QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(false);
  Restore_StartValue<QvDragRange::m_spActiveTimeRange>();
  // A press or drag an earlier test left held would take the next test's pointer events.
  QvDragHandle::Reset_ActiveDragHandle();
  QvControllerTransport::Get_spControllerTransport()->Reset();
  QvUIMotion::Get_spUIMotion()->Reset();
  // The setup panel's chosen paths would send the next save to a folder chosen long ago.
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  spPanel->Clear();
  spPanel->Set_nBpm(QV_BPM_DEFAULT);
  spPanel->Set_bTakesRedirects(false);
  // The action popup's opener and the media it listed belong to the test that opened it.
  const boost::shared_ptr<QvControllerActionPopup> spPopup = QvControllerActionPopup::Get_spControllerActionPopup();
  spPopup->Reset();
  spPopup->Clear_spPopupEntry(QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA);
  spPopup->Clear_spPopupEntry(QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES);
  // An animation or an export an earlier test left running would tick on into the next.
  QvAnimator::Get_spAnimator()->Stop();
  QvMultiAnimator::Get_spMultiAnimator()->Clear();
  QvMultiAnimator::Get_spMultiAnimator()->Stop();
  QvControllerMovie::Get_spControllerMovie()->Reset();
  QvProcessor::Get_spProcessor()->Reset();
  QvControllerInspectorPreview::Reset_Selection();
  QvControllerObjectPanel::Get_spControllerObjectPanel()->Reset_Dynamics();
  const boost::shared_ptr<QvTurntable> spTurntable = QvTurntable::Get_spTurntable();
  spTurntable->Stop();
  spTurntable->Reset();
  // The HUD's mode and its keys' size factors as a new session has them.
  const boost::shared_ptr<QvBillboardAlphaKB> spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB();
  spHud->Reset();
  spHud->Init_AlphaKeys();
  spHud->Set_bModified(false);
}
}  // namespace

void QvGenericState::Reset_ProcessState() {
  ResetCommands();
  ResetSlides();
  ResetFileReader();
  ResetControllers();
  ResetSystemURLs();
  ResetHosts();
  // Every setting back to its default: the preferences declare themselves again at the next read.
  QvControllerPreferences::Get_spControllerPreferences()->Clear_Parameters();
  QvControllerPreferences::Get_spControllerPreferences()->Reset();
  QvControllerPreferences::Reset_ProcessState();
  Reset_InstrumentNumbers();
  // Last: whatever the steps above asked of the library, the next one is made afresh.
  ResetLibrary();
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_generic =
    QvProcessState::Register(QV_PROCESSLAYER_GENERIC, &QvGenericState::Reset_ProcessState);
