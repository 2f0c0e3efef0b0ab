// A self-signed certificate for 127.0.0.1 and localhost, made for one test.
#pragma once
#include <string>

namespace bw::test {

struct TestCert {
    std::string certFile;  // PEM certificate, also the CA file the client trusts
    std::string keyFile;   // PEM private key
};

// Writes a fresh EC key and certificate into `dir`; empty paths when it cannot.
TestCert makeTestCert(const std::string& dir);

}  // namespace bw::test
