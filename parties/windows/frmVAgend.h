#pragma once
// The notes window ("Note"): a long text shown and, when the caller allows it,
// edited: the notes column of a record, a fixed text, a text file, or free text that
// becomes description rows of a document. Plain text only: the formatting tools of
// the design are not offered.
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"

class frmVAgend : public QDialog {
  Q_OBJECT
 public:
  explicit frmVAgend(QWidget* parent = nullptr);
  QPlainTextEdit* RichTextBox1;
  // The short notes of the agenda kind, and the path of a text file.
  QLineEdit *Text7, *Text77;
  // Tools "Stampa" (0), "Salva Conf." (11, hidden until a kind shows it), "Uscita".
  morvo::ActiveBar* ActiveBar31;
  // The window's tag: "Note Documento" (a document's free text), "Note Distinta",
  // "Agenda + Note Doc.ti".
  QString Tag;
  // The text box's tag: "**" a text never written back.
  QString TagTesto;
  // File mode: the Windows path of the file the text is read from and saved to.
  QString Percorso;
  // What "Salva Conf." ended with: a document's note taken (its lines as the box
  // shows them), or a file written.
  bool Salvato = false;
  QStringList Righe;
  // Left with the close button or "Uscita" (true), not with Esc.
  bool ChiusoDaUtente = false;

  // "Salva Conf.": a document's note ends the window with its lines; in file mode
  // the text is written to the file (Windows-1252, CR LF) after question 3 (288 for
  // the program table).
  void SalvaNote();
  // "Stampa": the selection, or the whole text, on the current printer.
  void Stampa();
  void ToolClick(morvo::Tool* t);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};

// The lines of a text as the box shows them, wrapped at its width; the empty piece
// after a closing line break is no line, an empty line in the middle is one.
QStringList RigheMostrate(QPlainTextEdit* box);

// The kinds on a record: the notes column of the recordset's current row, shown and,
// when `editable`, edited; the text goes back into that row when the window is closed
// (not with Esc), unsaved, except kinds 2 and 3, which save the row.
//   1 NOTE_VARIE, 2 NOTE1, 3 NOTE, 4 NOTE7, 5 ANNOTAZ2, 6 ANNOTAZ1 (plain), 7 INFO,
//   10 NOTE_VARIE with the short notes ANNOTAZ and ANNOTAZ1 (the agenda),
//   15 to 17 TESTO1 to TESTO3 (plain), 21 to 25 a long text of the dictionary (the
//   row's second column, read only), 31 to 35 STRINGA1 to STRINGA5 (a bill of
//   materials' notes in its five languages, plain).
void DocNote(int kind, morvo::db::Recordset& source, bool editable);
// The kinds on a text: 8 and 13 show the text, read only, in a fixed-pitch font (8
// wider for the list of connected databases). 11 (a cash register's settings file
// the caller has chosen) and 12 show the lines of the text file
// of Windows path `testo`, read as Windows-1252; "Salva Conf." writes the text back
// the same way with CR LF line ends. A missing file gives message 32 with the path.
void DocNote(int kind, const QString& testo, bool editable);
// Kinds 9 (a quote, an order, a warehouse document) and 14 (a job order): free text
// typed for a document in a fixed-pitch font. The lines as the box shows them when
// "Salva Conf." ends the window; nothing when it is left otherwise, or for a blank
// text of kind 14. The caller turns them into description rows (DocNote1).
QStringList DocNoteRighe(int kind);
// Kind 0: the company's general notes (tbNote of the company's XIMPOSTAZ), shown and,
// when `editable`, edited; written back and saved when the window is closed (not
// with Esc). A company without its notes row gets it then.
void DocNoteDitta(bool editable);
// Makes this window the one the dictionary shows its long texts in.
void RegistraNote();
