#pragma once
// "Codici Vari": the customers' own codes of an article and its two variant lists,
// with the switches that take the variants from the shared lists and move ten
// variants a line. The same window picks a variant pair for line entry ("Varianti
// 1-2"). Registered as "Duecento" while it is open.
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <memory>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmSeekCV : public QDialog, public ChiamanteCF, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmSeekCV(QWidget* parent = nullptr);
  ~frmSeekCV() override;

  QString Tag;                  // "Codici Vari", or "Varianti 1-2" as a picker
  QString Deposito;             // the warehouse suffix of the article window
  morvo::ActiveBar* ActiveBar21;
  morvo::DataControl *DatArt, *DatCodA, *DatVar;
  morvo::DataGrid *GridCodA, *GridVar;
  QLabel *LabelCodA, *LabelVar;  // the grids' captions
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2;
  // As a picker: the line-entry dialog's variant command, whose caption takes the pair.
  QPointer<QAbstractButton> Command2;

  // The article's number (0 without one).
  long numero() const;
  bool Picker() const { return Tag == QLatin1String("Varianti 1-2"); }
  // Whether the article takes its variants from the shared lists (VARVAR).
  bool VarianteAnagrafica() const;
  morvo::Tool* Strumento(int id) const;

  void ActiveBar21_ToolClick(morvo::Tool* tool);
  void TipoVariante();
  void CercaVarianti();
  void EliminaVariante();
  void TutteVarianti();
  void Clienti();
  void EliminaCodice();
  // The searches of the two boxes.
  void Cerca(morvo::MaskEdBox* box);

  // What the party picker and the code-table picker use of it.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  void riapriVarianti();
  bool salvaCodici();
};

// Opens the window for the maintenance of the article's codes and variants, on the
// article window's record and its DatCodA; modal, unloaded afterwards.
void VisSeekCV(frmSeekCV* w, std::shared_ptr<morvo::db::Recordset> record, morvo::DataControl* datCodA, bool editable,
               const QString& suffix);
// Opens it as the picker of a variant pair for the article list's current article;
// the chosen pair ("A" or "A+B") becomes the caption of `command2`.
void VisSeekCVVarianti(frmSeekCV* w, std::shared_ptr<morvo::db::Recordset> articleList, QAbstractButton* command2);
