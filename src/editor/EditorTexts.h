#pragma once
// EditorTexts: the numbers of the level editor's own texts in the language table
// ("Datas/Language"), which holds them in English and Vietnamese after the game's texts, and
// the lookup that fills in their blanks ("{0}").

#include <string>
#include <vector>

#include "data/IDs.h"

namespace WorldEditor {

// The first editor text's number in the table; the others follow in the order below.
constexpr int kEditorTextFirst = 93;

enum EditorTextId : int {
    kTextUnknownKind = kEditorTextFirst,  // "Unknown kind"
    kTextWaveDeleted,                     // "Wave {0} deleted - Undo (Ctrl+Z)"
    kTextLevelDeleted,                    // "Level {0} deleted - Undo (Ctrl+Z)"
    kTextWavePasted,                      // "Wave {0} replaced by the paste - Undo (Ctrl+Z)"
    kTextUnitDeleted,                     // "Unit deleted - Undo (Ctrl+Z)"
    kTextSaved,                           // "Saved {0}"
    kTextUnsavedTitle,                    // "Unsaved edits"
    kTextTestUnsaved,                     // the test prompt's question
    kTextSaveAndTest,                     // "Save and test"
    kTextTestSaved,                       // "Test the saved file"
    kTextLeaveUnsaved,                    // the leave prompt's question
    kTextSaveChoice,                      // "Save"
    kTextDiscard,                         // "Discard"
    kTextUndo,                            // "UNDO"
    kTextRedo,                            // "REDO"
    kTextGrid,                            // "GRID"
    kTextChecks,                          // "CHECKS ({0})"
    kTextHelp,                            // "?"
    kTextHelpTitle,                       // "Shortcuts"
    kTextHelpBody,                        // the list of shortcuts
    kTextNoSelection,                     // "Tap a card to select it"
    kTextSkip,                            // "Skip to the first unit"
    kTextPlayEdited,                      // "Play edited levels"
    kTextNoFindings,                      // "No findings"
    kTextNotInSaved,                      // "Wave {0} of level {1} is not in the saved file..."
    kTextLevelNumbered,                   // "LEVEL {0}"
    kTextWaveNumbered,                    // "WAVE {0}"
    kTextLevels,                          // "LEVELS"
    kTextLevelCount,                      // "LEVEL (MAX {0})"
    kTextLevelNumber,                     // "LEVEL NUMBER"
    kTextGo,                              // "GO"
    kTextClone,                           // "CLONE"
    kTextBack,                            // "BACK"
    kTextLevelHint,                       // "ADD AFTER puts a new level after the one on screen."
    kTextAddTitle,                        // "ADD A UNIT: tap one or drag it onto the field..."
    kTextTapBand,                         // "TAP BAND"
    kTextIdle,                            // "idle"
    kTextLeave,                           // "EXIT"
    kTextLast = kTextLeave,
};

// The editor's later texts, after the campaign's (CampaignTexts), in this order.
constexpr int kEditorLaterTextFirst = 156;

enum EditorLaterTextId : int {
    kTextLeaveAsk = kEditorLaterTextFirst,  // "Leave the editor?"
    kTextLeaveChoice,                       // "Leave"
    kTextStay,                              // "Stay"
    kTextWaveStart,                         // "starts {0} s"
    kTextAtOnce,                            // "at once"
    kTextShiftLabel,                        // "shift times by"
    kTextShift,                             // "SHIFT"
    kTextUnitsCopied,                       // "{0} units copied"
    kTextUnitsPasted,                       // "{0} units pasted - Undo (Ctrl+Z)"
    kTextMixed,                             // "mixed"
    kTextSelectedCount,                     // "{0} units selected"
    kTextHPKept,                            // "Enemy HP {0} of level {1} kept (not saved yet)"
    kTextRecoveryAsk,     // "The editor closed with unsaved edits to {0}. Restore them?"
    kTextRecoveryTitle,   // "Unsaved edits found"
    kTextRestore,         // "Restore"
    kTextChecksSummary,   // "{0} errors, {1} warnings, {2} notes"
    kTextFilterAll,       // "ALL"
    kTextFilterErrors,    // "ERRORS"
    kTextFilterWarnings,  // "WARNINGS"
    kTextFilterNotes,     // "NOTES"
    kTextLaterLast = kTextFilterNotes,
};

// The text in the player's language with "{0}", "{1}", ... replaced by the arguments.
std::string EditorText(int id, const std::vector<std::string>& args = {});

}  // namespace WorldEditor
