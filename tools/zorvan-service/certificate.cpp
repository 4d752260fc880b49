/*
 * Builds a P-256 key and an X.509 certificate in memory, signs the certificate with that same key,
 * then writes both as PEM files. The order matters: the names and public key are set first, the
 * extensions are built against them, the signature covers the result, and the files are touched
 * only once signing has succeeded.
 */
#include "certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace zorvan {
namespace {

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate stands as both issuer and subject. The "hash" key identifier is computed from
  // the subject's public key, so that key must be set before this runs.
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) return false;
  // X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked.
  const bool ok = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return ok;
}

bool WritePem(const std::filesystem::path& file, mode_t mode, auto write) {
  std::unique_ptr<FILE, Deleter<std::fclose>> out(std::fopen(file.c_str(), "wb"));
  if (!out) return false;
  // Comes before the write, so the contents go in after the mode is set. Opening with "wb" has
  // already emptied a file left by an earlier run.
  chmod(file.c_str(), mode);
  return write(out.get()) == 1;
}

}  // namespace

bool WriteSelfSignedCertificate(const std::filesystem::path& dir, std::string& error) {
  std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, Deleter<X509_free>> cert(X509_new());
  if (!key || !cert) {
    error = "OpenSSL cannot make a key";
    return false;
  }
  // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  std::unique_ptr<BIGNUM, Deleter<BN_free>> serial(BN_new());
  BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
  BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get()));
  // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3650L * 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("zorvan-service"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
      !AddExtension(cert.get(), NID_subject_key_identifier, "hash") ||
      X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
    error = "OpenSSL cannot sign the certificate";
    return false;
  }
  const bool written =
      WritePem(dir / "key.pem", 0600,
               [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr); }) &&
      WritePem(dir / "cert.pem", 0644, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
  if (!written) error = "cannot write key.pem and cert.pem in " + dir.string();
  return written;
}

}  // namespace zorvan
