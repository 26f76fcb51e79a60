#pragma once
// "Listini Personalizzati Cliente": the prices agreed with a customer or a customer
// group on an article (tbListP). Opened from the article window it shows and edits
// the rows of the article; in its general use (the menu) the rows of every article,
// searched by customer and article code, and it imports rows from a text file by
// the company's import definition. Registered as "Duecento" while it is open.
//
// Written in three parts: frmSeekLCForm.cpp the controls and the tool table,
// frmSeekLC.cpp the behaviour, MdListiniCliente.h the operations on the rows.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class CelleGriglia;
class frmSeekLC;

// One tool of the window's bar.
struct StrumentoListini {
  int id;
  const char* nome;
  const char* caption;
  const char* suggerimento;
  morvo::Tool::Kind tipo;
  const char* immagine;
  int insieme;
  std::function<void(frmSeekLC&)> azione;
};

class frmSeekLC : public QDialog, public ChiamanteCF, public MovvCaller, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmSeekLC(QWidget* parent = nullptr);
  ~frmSeekLC() override;

  static const std::vector<StrumentoListini>& Strumenti();

  QString Tag;
  // 0 the rows of the article window's article, 1 every row (the menu).
  int Modo = 0;
  bool Modificabile = true;

  morvo::ActiveBar* ActiveBar21;
  morvo::DataControl* DatListP_;
  morvo::DataControl* DatArt_;
  morvo::DataGrid* GridListP;
  CelleGriglia* Celle;
  morvo::MaskEdBox* MaskEdBox1;  // customer name search
  morvo::MaskEdBox* MaskEdBox2;  // article code search (general use)
  QWidget* Ricerche;

  // The data controls the pickers write into.
  morvo::DataControl* DatListP() override { return DatListP_; }
  morvo::DataControl* DatArt() override { return DatArt_; }
  morvo::DataControl* DatMov() override { return nullptr; }
  morvo::DataControl* DatMovv() override { return nullptr; }
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }

  morvo::Tool* Strumento(const QString& name) const;
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  // "Clienti": a new row for a customer, or the import in the general use.
  void Clienti();
  // "Gruppi": the group of the current row (in the general use the tool is a check).
  void Gruppi();
  // "Elimina Listino": the current row, or with "All" every listed row with an end of validity.
  void EliminaListino();
  void Stampa();
  // The import of the general use.
  void Esegg();
  // The search of the two boxes.
  void ElabMask12();
  // The grid's buttons: 13 the category, 14 and 15 the variants, 17 the simulation.
  void Bottone(int col);
  // Shows the columns of the current row's price mode.
  void VisDati();
  bool RigaInModifica() const;

  // The customer picker of "Clienti" (tests replace it).
  std::function<void()> ScegliCliente;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  bool verificaCella(int col, const QString& text, QVariant& value);
  void normalizza();
  void lavora(morvo::Tool* tool, const std::function<void()>& fn);
  morvo::db::Recordset* righe() const;
  long articolo() const;
  void requery();
  QString messaggioRinviato_;
};

// Prepares and shows the window modally: mode 0 on the article of `article` (the
// article window's record), editable by `editable`; mode 1 every row, with the
// import. The window is unloaded at the end.
void VisSeekLC(int mode, frmSeekLC* frm, std::shared_ptr<morvo::db::Recordset> article, bool editable);

// The menu command "Listini Personalizzati": the window on every article's rows.
void RegistraListiniCliente();
