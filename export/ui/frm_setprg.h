#pragma once
// The program settings window, on three tabs: language, the two program
// paths (stored crosswise: see app/settings.h) and the geocoding key; the
// e-mail account with its server connection (port, STARTTLS or TLS, a
// certificate to trust); its sign-in (password, or OAuth 2.0 with a
// service's sign-in page: frm_setprg_sign_in.cpp). Every control holds the
// live value of its setting.
#include <QWidget>

#include <atomic>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tripdesk::ui {
class Shell;
}

class Tfrm_setprg : public QWidget {
    Q_OBJECT

public:
    explicit Tfrm_setprg(tripdesk::ui::Shell& shell);

    void load_from_settings();
    // Activates the chosen language everywhere; also run at every show.
    void cmb_langsChange();
    // The program chooser of "..." button 1 (logbook program) or 2 (Google Earth).
    void VyberAdresaru(int i);
    // The chooser of the certificate file to trust.
    void btn_cafileClick();

    QTabWidget* pgc_setprg = nullptr;  // pages tab_program, tab_email, tab_prihlasenie
    QComboBox* cmb_langs = nullptr;
    QLabel* lbl_vyp00 = nullptr;  // language caption
    QLabel* lbl_vyp01 = nullptr;  // its shadow
    QLineEdit* edt_dir1 = nullptr;  // logbook program -> GoogleEarthDir
    QLineEdit* edt_dir2 = nullptr;  // Google Earth -> KnihaJazdDir
    QPushButton* btn_dir1 = nullptr;
    QPushButton* btn_dir2 = nullptr;
    QPlainTextEdit* mem_maps = nullptr;
    QLineEdit* eml_smtp = nullptr;
    QLineEdit* eml_name = nullptr;
    QLineEdit* eml_pass = nullptr;
    QLineEdit* eml_addr = nullptr;
    QLineEdit* eml_from = nullptr;
    QLineEdit* eml_sign = nullptr;
    QSpinBox* eml_port = nullptr;      // [EMAIL] Port
    QComboBox* cmb_secur = nullptr;    // Security: STARTTLS, TLS from the start, none
    QLabel* lbl_secur_none = nullptr;  // the warning shown while "none" is chosen
    QLineEdit* eml_cafile = nullptr;   // CaFile: a certificate trusted besides the system's
    QPushButton* btn_cafile = nullptr;  // its file chooser
    QLabel* lbl_eml_auth = nullptr;
    QComboBox* cmb_auth = nullptr;    // [EMAIL] Auth: password, OAuth 2.0
    QGroupBox* grp_oauth = nullptr;   // the OAuth 2.0 sign-in
    QComboBox* cmb_oauth = nullptr;   // OAuthProvider: Microsoft 365, Google, another service
    QLineEdit* eml_client = nullptr;  // OAuthClientId
    QLineEdit* eml_tenant = nullptr;  // OAuthTenant (Microsoft)
    QLineEdit* eml_devurl = nullptr;  // OAuthDeviceEndpoint (another service)
    QLineEdit* eml_tokurl = nullptr;  // OAuthTokenEndpoint (another service)
    QLineEdit* eml_scope = nullptr;   // OAuthScope (another service)
    QPushButton* btn_prihlas = nullptr;    // "Prihlásiť ...": the sign-in
    QPushButton* btn_zrusprihl = nullptr;  // stops a sign-in that waits
    QLabel* lbl_prihl = nullptr;           // where to confirm the sign-in, then its result
    QLabel* lbl_tajne = nullptr;           // where the password and the sign-in are kept
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btn_zatvor = nullptr;

    // The user picked a sign-in method or a service: a service's preset SMTP
    // server goes into the SMTP fields.
    void cmb_authChange();
    void cmb_oauthChange();
    // Signs in with the service's device authorisation: shows the address
    // and the code (the code also on the clipboard), waits for the user's
    // confirmation while the window stays live, stores the refresh token.
    void btn_prihlasClick();
    void btn_zrusprihlClick();
    // Enables the fields the chosen method and service use; the texts of
    // the active language.
    void UkazPrihlasenie();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply_smtp_preset();
    // The security choices in the active language.
    void translate_security_items();
    // The drop-downs whose entries follow the language show each entry whole.
    void keep_entries_whole();
    // The warning that the password travels unprotected, while "none" is chosen.
    void show_security_warning();

    tripdesk::ui::Shell& shell_;
    bool loading_ = false;
    bool signing_in_ = false;
    std::atomic<bool> cancel_sign_in_{false};
};
