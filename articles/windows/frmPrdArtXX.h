#pragma once
// The custom-fields window: the company's own columns of a record (numbers, texts,
// dates, yes/no), laid out at run time from the rows of tbSettWind for a window
// kind, each field bound to the caller's record, so that they are saved with it.
#include <QDialog>
#include <QLabel>
#include <QString>
#include <QVector>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmPrdArtXX : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrdArtXX(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBar31;
  morvo::DataControl* DatXX;
  QLabel* Image1;
  // The control arrays of the four kinds; element 0 is the template of its kind.
  QVector<QLabel*> Label_NM, Label_TX, Label_DT;
  QVector<morvo::MaskEdBox*> Maskk_NM, Maskk_TX, Maskk_DT;
  QVector<morvo::CheckBox*> Check_BL;

  // A new element of a kind's arrays (1 number, 2 text, 3 date, 4 yes/no), placed
  // where its template stands.
  void CaricaElemento(int kind);
  // Places a control at a position in twips (kept in its properties "Left" and "Top").
  static void Posiziona(QWidget* w, int left, int top);
  static void Larghezza(QWidget* w, int width);
  // The check of a field being left; false when it keeps the focus.
  bool Lascia(QWidget* field);
  void ToolClick(morvo::Tool* tool);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void prepara(QWidget* field);
  bool chiusura_ = false;
};

// Builds the custom-fields window of a window kind from its layout rows and shows it
// modally on the record: message 610 when the kind has no layout. Editable fields
// only when `editable` (and their row's ONOFF is not 0).
void CP_CP(int kind, std::shared_ptr<morvo::db::Recordset> record, const QString& caption, bool editable);
// Places the field of one layout row (kind 1 number, 2 text, 3 date, 4 yes/no;
// `count` the fields of that kind placed so far, and the three columns' running
// tops, in and out). True when the field was placed.
bool CP_CP1(frmPrdArtXX* w, int kind, int& count, int (&tops)[3], morvo::db::Recordset& layout, const int (&lefts)[3], int rowStep,
            bool editable);
