#pragma once
// The editor of the small code tables ("Zone" in its design): one window for every
// kind of the kinds table (MdAXXX.h), chosen by its Tag. A list tab with the
// searches and a record tab whose row is locked while it shows; new rows and
// deletions by the kind's rules. Each opening is a window of its own.
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/engine/MdAXXX.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/db/Connection.h"

namespace morvo {
class MainFrame;
}

class frmAXXX : public ElencoScheda<QWidget>, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmAXXX(QWidget* parent = nullptr);
  ~frmAXXX() override;

  // The kind; set by the opener before the window loads, never changed after.
  QString Tag;
  std::shared_ptr<morvo::db::Connection> CnXXX;

  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl* DatXXX;
  morvo::DataGrid* GridXXX;
  morvo::MaskEdBox* MaskEdBox8;  // code search
  morvo::MaskEdBox* MaskEdBox9;  // text search
  RicercheSopra* ricerche_ = nullptr;  // the searches over their columns
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6, *MaskEdBox7;
  morvo::MaskEdBox *MaskEdBox46, *MaskEdBox10, *MaskEdBox11;
  morvo::TextBox* Text1;
  QPushButton* Command1;
  QComboBox* Combo1;
  morvo::CheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *LabelText1, *LabelFornitore, *LabelCombo1;
  QWidget* FrameConti;

  // The kind of the Tag (currencies for a Tag of no kind).
  const TipoAXXX& Tipo() const;
  // Binds the record fields, labels and list columns of the kind (the opener's set-up).
  void Imposta();
  // The tool of the main window given back at close.
  morvo::MainFrame* MainWin = nullptr;

  int ElabNuovo();
  int ElabCanc();
  void ElabRic(int box, morvo::MaskEdBox* b);
  void ElabOrdine(bool ascending);
  int ElabSelezioneFile();
  void ElabStmp();
  bool LockFlag() const { return scheda_.Bloccata(); }
  void ToolClick(morvo::Tool* tool) override;
  bool ChiudiScheda() override;
  bool Lascia(QWidget* field) override;
  // The activation: the list shows what other workstations changed.
  void Form_Activate();
  // The file dialog of "Selezione File" (tests replace it): the chosen path, or
  // empty when cancelled.
  std::function<QString(QWidget*)> ScegliFile;
  // The requery on activation, given up when the window goes.
  QMetaObject::Connection Attivazione;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  void SchedaLasciata() override;
  bool CancellaNuovo() override;

 private:
  void impostaScheda();
  bool validaCodice();
  void combo1Click(int index);
  void checkClick(morvo::CheckBox* box);
  void command1Click();
  void unload();
  QWidget* campo(const char* name) const;
  morvo::db::Recordset* elenco() const;

  SchedaElenco scheda_;
  QHash<QString, QWidget*> campi_;
  bool ordinato_ = false;  // brands: no ordering or print once a record was opened
  bool unloaded_ = false;
  bool riempiCombo_ = false;
};

// Opens the editor for a kind, as the menu tools and any other opener do: the
// window, its Tag and caption, its fields and columns, the list, the placement in
// the main window and its translation. 0 when open, -1 after a reported failure.
int VisAXXX(const QString& tag, morvo::MainFrame* main);
// Wires the main window's tools "Stati Lavorazione", "Tipo Chiamate" and
// "Tipologie LP" (right C2).
void RegistraTabelle();
