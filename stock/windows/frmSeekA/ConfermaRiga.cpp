#include "stock/windows/frmSeekA/ConfermaRiga.h"

#include <QLineEdit>

#include "core/engine/MdCopia.h"
#include "core/windows/Spazz1.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/CancArtt.h"
#include "stock/engine/MdPostaRiga.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/engine/PropostaPrezzo.h"
#include "stock/windows/frmSeekA/RegistraRiga.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

db::Recordset& aperto(DataControl* dc, const char* name, const QString& code, bool corrente) {
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen()) throw MembroMancanteSeekA(QLatin1String(name), code);
  db::Recordset& rs = *dc->Recordset();
  if (corrente && (rs.Eof() || rs.Bof()))
    throw MorvoError(ERR_NO_CURRENT_RECORD, QLatin1String(name),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  return rs;
}

// The weights of the head as they were, for a line that is not kept.
struct PesiTesta {
  explicit PesiTesta(db::Recordset& h) : head(h), mode(h.EditMode()) {
    for (const char* f : {"NUMCOLLI", "PESO", "TARA"})
      if (h.HasField(QLatin1String(f))) values.append({QLatin1String(f), h.Value(QLatin1String(f))});
  }
  void ripristina() {
    if (mode == db::adEditNone) {
      if (head.EditMode() != db::adEditNone) head.CancelUpdate();
      return;
    }
    for (const auto& [f, v] : values) head.SetValue(f, v);
  }
  db::Recordset& head;
  int mode;
  QVector<QPair<QString, QVariant>> values;
};

double valoreCasella(QLineEdit* b) { return b ? seeka::Numero(b->text()) : 0; }

void scriviCasella(QLineEdit* b, double v) {
  if (!b) return;
  if (auto* m = qobject_cast<MaskEdBox*>(b))
    m->SetText(seeka::Testo(m, v));
  else if (auto* t = qobject_cast<TextBox*>(b))
    t->SetText(Format(v, t->property("Format").toString().isEmpty() ? QStringLiteral("#,##0.00") : t->property("Format").toString()));
  else
    b->setText(seeka::Scritto(v));
}

// The caller's rows shown again, on the row the posting wrote last.
void righeDopo(DataControl* dc, qlonglong sqz) {
  dc->Refresh();
  const auto& rs = dc->Recordset();
  if (!rs || rs->RecordCount() == 0) return;
  if (sqz > 0) {
    rs->FindKey(QStringLiteral("SQZ"), sqz);
    if (!rs->Eof()) return;
  }
  rs->MoveLast();
}

// Whether the article's state lets it into a document of the head's cause.
bool statoAmmesso(const QVariant& stato, const QString& tipo, const QString& clfr) {
  const int s = stato.isNull() ? 0 : stato.toInt();
  if (s == 0 || s == 3) return true;
  const bool cliente = (tipo == QLatin1String("X") && clfr == QLatin1String("C")) || tipo == QLatin1String("S") || tipo == QLatin1String("P");
  const bool fornitore = (tipo == QLatin1String("X") && clfr == QLatin1String("F")) || tipo == QLatin1String("C");
  return (s == 1 && cliente) || (s == 2 && fornitore);
}

// The caller's rows as the posting opens them again: its statement, its document's
// catalog and the row it stands on.
RigheChiamante righeDi(DataControl* dc, db::Recordset& own) {
  RigheChiamante r;
  r.sql = dc->RecordSource().isEmpty() ? own.Source() : dc->RecordSource();
  r.params = dc->RecordSource().isEmpty() ? own.Params() : dc->RecordParams();
  r.catalogo = dc->ConnectionString().catalog.isEmpty() ? own.Info().catalog : dc->ConnectionString().catalog;
  r.fuori = own.Eof() || own.Bof() || own.RecordCount() == 0;
  r.haSqz = own.HasField(QStringLiteral("SQZ"));
  if (!r.fuori && r.haSqz) r.sqz = own.Value(QStringLiteral("SQZ"));
  return r;
}

}  // namespace

int PostaRigaDocumento(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& rigaData) {
  const QString code = rigaData.vrf.trimmed();
  ErrSection s(QStringLiteral("Sect. Cmd1_Click() - Process execution ..."));
  int esito = -1;
  s.run([&] {
    db::Recordset* articolo = dialog.Articolo();
    if (!articolo) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    DataControl* headDc = caller.DatMov();
    DataControl* rowsDc = caller.DatMovv();
    db::Recordset& head = aperto(headDc, "DatMov", code, true);
    db::Recordset& own = aperto(rowsDc, "DatMovv", code, false);
    const QString tipo = head.HasField(QStringLiteral("TIPO_CAUS")) ? Testo(head.Value(QStringLiteral("TIPO_CAUS"))).trimmed().toUpper() : QString();
    const QString clfr = head.HasField(QStringLiteral("CLFR_CAUS")) ? Testo(head.Value(QStringLiteral("CLFR_CAUS"))).trimmed().toUpper() : QString();
    if (Vero(articolo->Value(QStringLiteral("ASSIEME")))) {
      MsgBox(DizionMsg(239), vbInformation, kMorvo);
      return 0;
    }
    if (!statoAmmesso(articolo->Value(QStringLiteral("STATO")), tipo, clfr)) {
      MsgBox(DizionMsg(1531), vbInformation, kMorvo);
      return 0;
    }
    // A row of the caller being edited is saved first, as the caller would on leaving it.
    if (rowsDc->Tag().trimmed() != QLatin1String("0") && own.EditMode() != db::adEditNone) {
      QString none;
      bool flag = false;
      int mode = 1;
      if (BlockDBAdo(mode, own, none, flag) != 0) return 0;
    }
    if (seeka::Vuota(dialog.MaskEdBox5->text())) dialog.CalcTot();
    IngressoMg in;
    in.riga = dialog.RigaCorrente();
    in.riga.vrf = code;
    in.tagChiamante = caller.TagChiamante();
    in.scontoTestata = valoreCasella(caller.Casella(QStringLiteral("MaskEdBox201")));
    in.righeTagZero = rowsDc->Tag().trimmed() == QLatin1String("0");
    in.finestra = dynamic_cast<Spazz1Finestra*>(caller.FinestraChiamante());
    const double netto = Arrotonda(seeka::Numero(in.riga.MaskEdBox5), CnfNumDecD).toDouble();
    const qlonglong numero = articolo->Value(QStringLiteral("NUMERO")).toLongLong();
    PesiTesta pesi(head);
    EsitoMg out;
    bool upvFallita = false;
    int r = -1;
    for (;;) {
      out = EsitoMg{};
      upvFallita = false;
      r = -1;
      {
        PointerGuard wait(PointerGuard::Hourglass);
        try {
          UltPVend v;
          v.cliente = in.riga.vrf7;
          v.listino = seeka::Numero(in.riga.MaskEdBox2);
          v.sconRicar = float(seeka::Numero(in.riga.MaskEdBox3));
          v.sconto1 = seeka::Vuota(in.riga.MaskEdBox9) ? QVariant() : QVariant(seeka::Numero(in.riga.MaskEdBox9));
          v.sconto2 = seeka::Vuota(in.riga.MaskEdBox12) ? QVariant() : QVariant(seeka::Numero(in.riga.MaskEdBox12));
          v.fatMlt1 = seeka::Vuota(in.riga.MaskEdBox15) ? QVariant() : QVariant(seeka::Numero(in.riga.MaskEdBox15));
          v.netto = netto;
          v.ricarScon = in.riga.RicarScon;
          v.quantita = seeka::Numero(in.riga.MaskEdBox1);
          v.tipoDoc = TipoDocUltPVend(code);
          v.colonnaNumero = QStringLiteral("NUMERO");
          v.codice1 = in.riga.vrf3;
          r = PostaRigaSeekA(dialog.DatSeekA->ConnectionString(), righeDi(rowsDc, own), numero, head, in, out, v,
                             in.riga.UltimiPrezziAbilitato, *articolo, upvFallita);
        } catch (const MorvoError& e) {
          VisErrSect(e, s.text());
          r = -1;
          out.domanda = 0;
        }
      }
      if (r != 0 && out.domanda != 0) {
        pesi.ripristina();
        in.risposte.append(MsgBox(TestoDomandaMg(out.domanda), StileDomandaMg(out.domanda), kMorvo));
        continue;
      }
      break;
    }
    if (r != 0) {
      pesi.ripristina();
      for (const QString& a : out.avvisi) MsgBox(a, vbInformation, kMorvo);
      if (out.fuocoListino) {
        dialog.MaskEdBox2->selectAll();
        dialog.MaskEdBox2->setFocus();
      }
      return 0;
    }
    // The line is written: the caller and the dialog show it.
    righeDopo(rowsDc, out.ultimaRiga);
    if (out.tracciabilita)
      if (DataControl* t = caller.DatTracc(); t && t->Recordset()) t->Refresh();
    if (out.totali) {
      QLineEdit* costo = caller.Casella(QStringLiteral("MaskEdBox5"));
      QLineEdit* imponibile = caller.Casella(QStringLiteral("MaskEdBox6"));
      QLineEdit* iva = caller.Casella(QStringLiteral("MaskEdBox101"));
      QLineEdit* totale = caller.Casella(QStringLiteral("MaskEdBox100"));
      scriviCasella(costo, valoreCasella(costo) + out.costo);
      scriviCasella(imponibile, valoreCasella(imponibile) + out.imponibile);
      scriviCasella(iva, valoreCasella(iva) + out.iva);
      scriviCasella(totale, valoreCasella(imponibile) + valoreCasella(iva));
    }
    dialog.vrf2->SetText(out.vrf2);
    if (out.caselle) {
      dialog.MaskEdBox1->SetText(out.MaskEdBox1);
      dialog.MaskEdBox4->SetText(out.MaskEdBox4);
      dialog.MaskEdBox5->SetText(out.MaskEdBox5);
    }
    // The list shows the article's stock as the line left it.
    try {
      if (dialog.Articolo()) dialog.Articolo()->Resync();
    } catch (const MorvoError&) {
      // The list keeps what it showed; the next search reads it again.
    }
    for (const QString& a : out.avvisi) MsgBox(a, vbInformation, kMorvo);
    esito = upvFallita ? 1 : 0;
    return 0;
  });
  return esito;
}

int PostaContoLavoro(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& riga) {
  const QString code = riga.vrf.trimmed();
  ErrSection s(QStringLiteral("Sect. Cmd1_Click() - To Work definitions ..."));
  int esito = -1;
  s.run([&] {
    db::Recordset* articolo = dialog.Articolo();
    if (!articolo) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    DataControl* headDc = caller.DatMov();
    DataControl* rowsDc = caller.DatMovv();
    db::Recordset& head = aperto(headDc, "DatMov", code, true);
    db::Recordset& own = aperto(rowsDc, "DatMovv", code, false);
    IngressoDistinta in;
    in.oprz = 2;
    in.Tip = head.HasField(QStringLiteral("TIPO_CAUS")) ? Testo(head.Value(QStringLiteral("TIPO_CAUS"))) : QString();
    in.quam = seeka::Numero(riga.MaskEdBox1);
    in.RifArt = articolo->Value(QStringLiteral("NUMERO"));
    in.vrf8 = riga.vrf8;
    in.tagChiamante = dialog.Tag;
    EsitoDistinta out;
    int r = -1;
    {
      PointerGuard wait(PointerGuard::Hourglass);
      try {
        r = PostaContoLavoroSeekA(dialog.DatSeekA->ConnectionString(), righeDi(rowsDc, own), head, in, out);
      } catch (const MorvoError& e) {
        VisErrSect(e, s.text());
        r = -1;
      }
    }
    if (r == 0) righeDopo(rowsDc, 0);
    for (const QString& a : out.avvisi) MsgBox(a, vbInformation, kMorvo);
    esito = r;
    return 0;
  });
  return esito;
}

void RegistraPostingRighe() {
  RegistrazioneRiga r;
  r.postaRiga = PostaRigaDocumento;
  r.postaContoLavoro = PostaContoLavoro;
  RegistraRegistrazioneRiga(std::move(r));
}
