/*
 * Builds a P-256 key and a self-signed certificate with OpenSSL and writes each to its own PEM
 * file. makeTestCert() fills in the certificate, signs it last and passes both to writePem(). The
 * paths are set only after both writes succeed.
 */
#include "TestCert.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace bw::test {
namespace {

bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is its own issuer. The "hash" identifier is computed from its public key, so
    // the key must be set before this runs.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = cert ? PEM_write_X509(f, cert) == 1
                   : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Buffered data may fail to reach the disk only at fclose, so its result counts too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

TestCert makeTestCert(const std::string& dir) {
    TestCert out;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // The field counts from zero: 2 means X.509 v3, the version that has extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("beatway test"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        // The signature covers the extensions, so signing comes after them.
        ok = addExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(cert, NID_subject_key_identifier, "hash") &&
             addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
             X509_sign(cert, key, EVP_sha256()) > 0;
    }
    std::string certFile = dir + "/cert.pem", keyFile = dir + "/key.pem";
    if (ok && writePem(certFile, cert, nullptr) && writePem(keyFile, nullptr, key)) {
        out.certFile = certFile;
        out.keyFile = keyFile;
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

}  // namespace bw::test
