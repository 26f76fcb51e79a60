#pragma once
// The variant quantities grid of the line-entry dialog: one quantity per variant of
// the article's first list (the columns) and of its second list (the rows). The grid
// is unbound: it shows and edits the dialog's cell array.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>

namespace morvo {
class DataControl;
}

// The cell array: R rows by C columns. Column 0 holds the row captions (the
// second-list variants), columns 1 to C - 1 the quantities of the first-list
// variants their captions name; a column without caption takes no quantity.
struct CelleVarianti {
  static constexpr int kMinColonne = 10;
  static constexpr int kMaxColonne = 100;
  static constexpr int kMaxRighe = 30;

  int righe = 1;
  QStringList colonne = QStringList(kMinColonne, QString());  // captions; [0] unused
  QVector<QVector<QVariant>> celle = QVector<QVector<QVariant>>(1, QVector<QVariant>(kMinColonne, 0));

  // The grid of an article's two lists: C = first-list variants + 1, at least 10 and
  // at most 100 (10 for VARVARQTA); R = second-list variants, 1 to 30 (1 for
  // VARVARQTA); every quantity 0.
  static CelleVarianti Costruisci(const QStringList& prima, const QStringList& seconda, bool varvarqta);

  int Colonne() const { return int(colonne.size()); }
  QString Riga(int r) const { return celle.value(r).value(0).toString(); }
  // The quantity of a cell (0 for a blank or unreadable one).
  double Quantita(int r, int c) const;
  // The quantity columns from the first to the one before the first without caption.
  int UltimaColonna() const;

  // A cell with a quantity above 0, as the posting writes it.
  struct Cella {
    int riga = 0, colonna = 0;
    QString var, var1;  // the column caption; the row caption when there are rows
    double quantita = 0;
  };
  // The filled cells, column by column and within a column row by row, up to the
  // first column without caption.
  QVector<Cella> Piene() const;
  double Totale() const;
  // VX1 to VX9 of a line of a VARVARQTA article: the quantity columns 1 to 9 that are
  // not 0, up to the first column without caption; Null for the others.
  QVector<QVariant> Vx() const;
};

// Reads a quantity typed into a cell: "." or "," as the decimal separator; blank or
// no number is 0.
double QuantitaCella(const QVariant& value);

class ModelloVarianti : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModelloVarianti(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void SetCelle(CelleVarianti* celle);
  CelleVarianti* Celle() const { return celle_; }
  void Aggiorna();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // A text typed into a column without caption (message 236 follows).
  void ColonnaSenzaVariante(int row, int col);

 private:
  CelleVarianti* celle_ = nullptr;
};

class GridVar : public QTableView {
  Q_OBJECT
 public:
  explicit GridVar(QWidget* parent = nullptr);
  void SetCelle(CelleVarianti* celle);
  CelleVarianti* Celle() const { return model_->Celle(); }
  // Shows the cell array again after it was rebuilt.
  void Refresh();
  // Writes a cell still being typed into the cell array.
  void CommitPending();
  // The cursor in the first quantity column of the first row.
  void PrimaColonna();
  // The article list that a double click shows or hides, with its data control.
  void SetListaArticoli(QWidget* list, morvo::DataControl* dc);
  ModelloVarianti* Modello() const { return model_; }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void colonneLarghe();
  ModelloVarianti* model_;
  QPointer<QWidget> lista_;
  QPointer<morvo::DataControl> datLista_;
};
